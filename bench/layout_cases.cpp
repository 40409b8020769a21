// What boxes, effects and scale add: a box of Japanese text against
// sdl_jfont_print_utf8 of the lines it breaks into; the same box as a page
// typed out, and with colour markup, against the box; the character list with
// an outline or a shadow against without; glyphs at scale 2 and 4 against
// one blit a glyph from a sheet already that large.
#include "bench.h"
#include "font/kanji_map.h"

#include <SDL.h>

#include <array>
#include <string>

namespace {

// A village elder's request, in kanji and kana from the full-width sheet:
// four lines of 40 characters, so that a box 40 cells wide breaks it where
// the lines end.
constexpr std::array<const char*, 4> japanese_lines = {
    "「ようこそ、旅のお方。この村は、昔から『風の村』と呼ばれておるのじゃ。北の山から",
    "吹く風が、畑を育て、水車を回し、人々の暮らしを支えてくれた。だが、この頃は、風が",
    "ぴたりと止んでしもうた……。済まぬが、山の上の古い祠を調べてはくれんかのう。お礼",
    "なら、ちゃんと用意してあるのだ。村の者も皆、お主の帰りを待っておるぞ。頼んだ。」",
};
constexpr int line_chars = 40;
constexpr int japanese_chars = line_chars * static_cast<int>(japanese_lines.size());
std::string japanese_text; // the lines as one text

// The same text with three words in colour: the village's name, the shrine
// and the reward, as a game's message marks them.
std::string marked_text;
constexpr std::array<std::array<const char*, 2>, 3> marked_words = {{
    {"『風の村』", "{color=#FFD800}『風の村』{/color}"},
    {"古い祠", "{color=#FF9040}古い祠{/color}"},
    {"お礼", "{color=#80E0FF}お礼{/color}"},
}};

// A thousand distinct kanji, the first of the JIS grid's, for a frame that
// draws more of them than any cache of a few hundred would keep.
constexpr int many_kanji = 1000;
std::string thousand_kanji;

constexpr int large_glyphs = 70; // the list's first glyphs that fit the screen at scale 4

// The shipped sheet at 2 and 4 times its size, colour-keyed as the library
// keys its own.
std::array<SDL_Surface*, 2> large_sheets{};

SDL_Surface* enlarged(SDL_Surface* sheet, int n)
{
    SDL_Surface* large = SDL_CreateRGBSurface(SDL_SWSURFACE, sheet->w * n, sheet->h * n, 8, 0, 0, 0, 0);
    if (!large)
        return nullptr;
    SDL_SetColors(large, sheet->format->palette->colors, 0, sheet->format->palette->ncolors);
    for (int y = 0; y < large->h; ++y)
        for (int x = 0; x < large->w; ++x)
            static_cast<Uint8*>(large->pixels)[y * large->pitch + x] =
                static_cast<const Uint8*>(sheet->pixels)[y / n * sheet->pitch + x / n];
    SDL_SetColorKey(large, SDL_SRCCOLORKEY, SDL_MapRGB(screen->format, 0, 0, 0));
    return large;
}

// ---- the cases' drawing ----------------------------------------------------

void draw_print_utf8_lines()
{
    for (int i = 0; i < static_cast<int>(japanese_lines.size()); ++i)
        sdl_jfont_print_utf8(screen, 0, i * jfont_cell, "%s", japanese_lines[i]);
}

void draw_box()
{
    const SDL_Rect box{0, 0, line_chars * jfont_cell, 0};
    sdl_jfont_box_utf8(screen, &box, JFONT_ALIGN_LEFT, "%s", japanese_text.c_str());
}

void draw_box_phrases()
{
    const SDL_Rect box{0, 0, line_chars * jfont_cell, 0};
    sdl_jfont_box_utf8(screen, &box, JFONT_ALIGN_LEFT | JFONT_WRAP_PHRASES, "%s",
                       japanese_text.c_str());
}

// The box as a page of all its lines typed out to its last character: the
// frame of a message window whose page has just become whole.
void draw_box_page()
{
    const SDL_Rect box{0, 0, line_chars * jfont_cell, 0};
    sdl_jfont_box_page_utf8(screen, &box, JFONT_ALIGN_LEFT, 0, japanese_chars, "%s",
                            japanese_text.c_str());
}

void draw_box_markup()
{
    const SDL_Rect box{0, 0, line_chars * jfont_cell, 0};
    sdl_jfont_box_utf8(screen, &box, JFONT_ALIGN_LEFT | JFONT_MARKUP, "%s", marked_text.c_str());
}

// A cell narrower, so that kinsoku pushes characters down to the next line
// (た with 。, ぴ with its small kana) and the lines end short.
void draw_box_kinsoku()
{
    const SDL_Rect box{0, 0, (line_chars - 1) * jfont_cell, 0};
    sdl_jfont_box_utf8(screen, &box, JFONT_ALIGN_LEFT, "%s", japanese_text.c_str());
}

// The elder's text at scale 2, outlined, 20 characters a line.
void draw_japanese_scale_2()
{
    sdl_jfont_mprint_utf8(screen, 0, 0, 20, "%s", japanese_text.c_str());
}

// The thousand kanji at scale 2, outlined, 250 a call on the same screen.
void draw_thousand_kanji()
{
    constexpr int call = 250 * 3; // bytes: each kanji takes three
    for (int at = 0; at < many_kanji * 3; at += call)
        sdl_jfont_mprint_utf8(screen, 0, 0, 20, "%.*s", call, thousand_kanji.c_str() + at);
}

// One blit a glyph from the sheet of n times the size, wrap glyphs a line.
template <int n, int wrap, int glyphs>
void draw_large_blits()
{
    SDL_Surface* sheet = large_sheets[n / 4];
    for (int i = 0; i < glyphs; ++i) {
        const auto c = static_cast<unsigned char>(char_list.bytes[i]);
        SDL_Rect from{static_cast<Sint16>(jfont_x[c] * n), static_cast<Sint16>(jfont_y[c] * n),
                      jfont_cell * n, jfont_cell * n};
        SDL_Rect to{static_cast<Sint16>(i % wrap * jfont_cell * n),
                    static_cast<Sint16>(i / wrap * jfont_cell * n), 0, 0};
        SDL_UpperBlit(sheet, &from, screen, &to);
    }
}

void draw_scale_2() { sdl_jfont_mprint(screen, 0, 0, 20, "%s", char_list.c_str()); }

void draw_scale_4()
{
    sdl_jfont_mprint(screen, 0, 0, 10, "%.*s", large_glyphs, char_list.c_str());
}

using enum sheet_kind;
using enum sheet_read;

constexpr bench_case cases[] = {
    {"print_utf8_japanese", "sdl_jfont_print_utf8 of kanji and kana, one call a line", shipped,
     kanji_sheet, nullptr, japanese_chars, draw_print_utf8_lines},
    {"box_japanese", "sdl_jfont_box_utf8 of the same text, 40 cells wide", shipped, kanji_sheet,
     "print_utf8_japanese", japanese_chars, draw_box},
    {"box_phrases", "sdl_jfont_box_utf8 of the same text, 40 cells wide, with JFONT_WRAP_PHRASES",
     shipped, kanji_sheet, nullptr, japanese_chars, draw_box_phrases},
    {"box_page", "sdl_jfont_box_page_utf8 of the same box, typed out to its last character",
     shipped, kanji_sheet, "box_japanese", japanese_chars, draw_box_page},
    {"box_markup", "sdl_jfont_box_utf8 of the same box, three words coloured with JFONT_MARKUP",
     shipped, kanji_sheet, nullptr, japanese_chars, draw_box_markup},
    {"box_kinsoku", "sdl_jfont_box_utf8 of the same text, 39 cells wide: kinsoku pushes characters down",
     shipped, kanji_sheet, nullptr, japanese_chars, draw_box_kinsoku},
    {"japanese_scale_2_outline", "sdl_jfont_mprint_utf8 of the 160 kanji and kana at scale 2, outlined, wrap 20",
     shipped, kanji_sheet, nullptr, japanese_chars, draw_japanese_scale_2, 2, JFONT_EFFECT_OUTLINE},
    {"thousand_kanji_scale_2_outline", "sdl_jfont_mprint_utf8 of 1,000 distinct kanji at scale 2, outlined, wrap 20",
     shipped, kanji_sheet, nullptr, many_kanji, draw_thousand_kanji, 2, JFONT_EFFECT_OUTLINE},
    {"print_outline", "sdl_jfont_print with JFONT_EFFECT_OUTLINE, one call a line", shipped, byte_sheet,
     nullptr, list_glyphs, draw_char_list, 1, JFONT_EFFECT_OUTLINE},
    {"print_shadow", "sdl_jfont_print with JFONT_EFFECT_SHADOW, one call a line", shipped, byte_sheet,
     nullptr, list_glyphs, draw_char_list, 1, JFONT_EFFECT_SHADOW},
    {"keyed_blit_16", "one SDL_UpperBlit a glyph from a colour-keyed sheet twice the size",
     shipped, none, nullptr, list_glyphs, draw_large_blits<2, 20, list_glyphs>},
    {"print_scale_2", "sdl_jfont_mprint at scale 2, wrap 20", shipped, byte_sheet, "keyed_blit_16",
     list_glyphs, draw_scale_2, 2},
    {"keyed_blit_32", "one SDL_UpperBlit a glyph from a colour-keyed sheet four times the size",
     shipped, none, nullptr, large_glyphs, draw_large_blits<4, 10, large_glyphs>},
    {"print_scale_4", "sdl_jfont_mprint at scale 4, wrap 10", shipped, byte_sheet, "keyed_blit_32",
     large_glyphs, draw_scale_4, 4},
};

} // namespace

std::span<const bench_case> layout_cases() { return cases; }

const std::string& elder_text() { return japanese_text; }

bool set_up_layout()
{
    for (const char* line : japanese_lines)
        japanese_text += line;
    marked_text = japanese_text;
    for (const auto& [word, marked] : marked_words)
        if (const auto at = marked_text.find(word); at != std::string::npos)
            marked_text.replace(at, std::string(word).size(), marked);
        else
            return false;
    for (char32_t c = 0x4E00; c < 0xA000 && thousand_kanji.size() < many_kanji * 3u; ++c)
        if (jfont_kanji_cell(c) >= 15 * jfont_kanji_columns) // the grid's kanji rows
            thousand_kanji += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
    SDL_Surface* shipped = SDL_LoadBMP(JFONT_SHEET_PATH);
    if (!shipped || shipped->format->BitsPerPixel != 8) {
        SDL_FreeSurface(shipped);
        return false;
    }
    large_sheets = {enlarged(shipped, 2), enlarged(shipped, 4)};
    SDL_FreeSurface(shipped);
    return large_sheets[0] && large_sheets[1];
}

void tear_down_layout()
{
    for (SDL_Surface*& s : large_sheets) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
}
