// The character list, drawn by jfont's two print functions, by the bare
// blit loop beneath them, by a hand-written copy (the practical limit of
// drawing glyph by glyph), by SDL_gfx and SDL_ttf, and by jfont on other
// sheet formats; and whole demo frames.
#include "bench.h"
#include "demo.h"
#include "compat/state.h"

#include <SDL_gfxPrimitives.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace {

// The frame drawn in the frame cases, and the glyphs the demo draws in it:
// the list, the two texts, the credit line and SCORE 137.
constexpr std::int32_t demo_frame_number = 137;
constexpr int demo_glyphs = static_cast<int>(demo_char_list.size + demo_text_a.size +
                                             demo_text_b.size + demo_credit.size) + 9;

// The character that the sheet's cell for byte c was drawn from: the
// full-width form, in the same font, 8 pixels wide like the cell.
constexpr std::array<char16_t, 63> full_width_kana = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7,
    0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8,
    0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB,
    0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD,
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1,
    0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF,
    0x30F3, 0x309B, 0x309C};

char32_t full_width(unsigned char c)
{
    if (c >= 0x21 && c <= 0x7E)
        return c + 0xFEE0;
    if (c >= 0xA1 && c <= 0xDF)
        return full_width_kana[c - 0xA1];
    return U'\u3000';
}

void append_utf8(std::string& out, char32_t u) // u is in the BMP, above 0x7FF
{
    out += static_cast<char>(0xE0 | u >> 12);
    out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
}

// Everything the cases draw with, set up once.
std::array<std::string, list_lines> byte_lines; // the list's lines as bytes
std::array<std::string, list_lines> utf8_lines; // the same in full-width UTF-8
TTF_Font* ttf_font = nullptr;
std::array<SDL_Surface*, list_lines> ttf_rendered{};
SDL_Surface* direct_sheet = nullptr; // the shipped sheet, for the hand-written copy
std::array<Uint32, 256> direct_colours{};
constexpr SDL_Color white{255, 255, 255, 0};

// ---- the cases' drawing ----------------------------------------------------

void draw_mprint() { sdl_jfont_mprint(screen, 0, 0, list_wrap, "%s", char_list.c_str()); }

// The floor of one blit per glyph: the blits sdl_jfont_print makes, and nothing else.
void draw_blit_floor()
{
    for (int i = 0; i < list_glyphs; ++i) {
        const auto c = static_cast<unsigned char>(char_list.bytes[i]);
        SDL_Rect from{static_cast<Sint16>(jfont_x[c]), static_cast<Sint16>(jfont_y[c]),
                      jfont_cell, jfont_cell};
        SDL_Rect to{static_cast<Sint16>(i % list_wrap * jfont_cell),
                    static_cast<Sint16>(line_y(i / list_wrap)), jfont_cell, jfont_cell};
        SDL_UpperBlit(jfont_sheet, &from, screen, &to);
    }
}

// The practical limit: each 8 x 8 cell copied pixel by pixel from the 8-bit
// sheet into the display's pixels, skipping the key. Cells wholly on the
// surface take a loop of fixed bounds that the compiler unrolls; the others
// are clipped.
template <int cells> // 8: the whole cell, with fixed bounds; 0: the bounds given
void copy_cell(unsigned char c, int x, int y, int col0, int col1, int row0, int row1)
{
    if constexpr (cells > 0) {
        col0 = 0, col1 = cells, row0 = 0, row1 = cells;
    }
    const auto* sheet = static_cast<const Uint8*>(direct_sheet->pixels);
    auto* pixels = static_cast<Uint8*>(screen->pixels);
    for (int row = row0; row < row1; ++row) {
        const Uint8* from = sheet + (jfont_y[c] + row) * direct_sheet->pitch + jfont_x[c];
        auto* to = reinterpret_cast<Uint32*>(pixels + (y + row) * screen->pitch) + x;
        for (int col = col0; col < col1; ++col)
            if (from[col] != 0)
                to[col] = direct_colours[from[col]];
    }
}

void draw_direct()
{
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0)
        return;
    for (int i = 0; i < list_glyphs; ++i) {
        const auto c = static_cast<unsigned char>(char_list.bytes[i]);
        const int x = i % list_wrap * jfont_cell, y = line_y(i / list_wrap);
        if (x >= 0 && y >= 0 && x + jfont_cell <= screen->w && y + jfont_cell <= screen->h)
            copy_cell<jfont_cell>(c, x, y, 0, 0, 0, 0);
        else
            copy_cell<0>(c, x, y, std::max(0, -x), std::min(jfont_cell, screen->w - x),
                         std::max(0, -y), std::min(jfont_cell, screen->h - y));
    }
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
}

void draw_gfx()
{
    for (int i = 0; i < list_lines; ++i)
        stringRGBA(screen, 0, static_cast<Sint16>(line_y(i)), byte_lines[i].c_str(),
                   255, 255, 255, 255);
}

void draw_ttf_each_frame()
{
    for (int i = 0; i < list_lines; ++i)
        draw_ttf_line(utf8_lines[i], line_y(i));
}

void draw_ttf_cached()
{
    for (int i = 0; i < list_lines; ++i) {
        SDL_Rect to{0, static_cast<Sint16>(line_y(i)), 0, 0};
        SDL_BlitSurface(ttf_rendered[i], nullptr, screen, &to);
    }
}

// The frame loop's drawing: clear to navy, then the demo screen.
void draw_demo()
{
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 128));
    demo_draw(screen, demo_frame_number);
}

void draw_demo_and_present()
{
    draw_demo();
    SDL_UpdateRect(screen, 0, 0, 0, 0);
}

using enum sheet_kind;
using enum sheet_read;

constexpr const char* print = "jfont_print"; // draws what sdl_jfont_print draws

constexpr bench_case cases[] = {
    {"jfont_print", "sdl_jfont_print, one call a line", shipped, byte_sheet, nullptr,
     list_glyphs, draw_char_list},
    {"jfont_mprint", "sdl_jfont_mprint, wrap 40, one call", shipped, byte_sheet, print,
     list_glyphs, draw_mprint},
    {"blit_floor", "one SDL_UpperBlit a glyph and nothing else", shipped, byte_sheet, print,
     list_glyphs, draw_blit_floor},
    {"direct_copy", "hand-written 8 x 8 colour-keyed copy into the pixels", shipped, none,
     print, list_glyphs, draw_direct},
    {"gfx_stringRGBA", "SDL_gfx stringRGBA, built-in 8 x 8 font, one call a line", shipped,
     none, nullptr, list_glyphs, draw_gfx},
    {"ttf_render_each_frame",
     "SDL_ttf: render a line (solid, Misaki Gothic 2nd, 8 px), blit, free", shipped, none,
     nullptr, list_glyphs, draw_ttf_each_frame},
    {"ttf_cached", "SDL_ttf: lines rendered once, then blitted", shipped, none, nullptr,
     list_glyphs, draw_ttf_cached},
    {"jfont_print_bmp24", "sdl_jfont_print, the sheet saved as 24-bit BMP", bmp24, byte_sheet,
     print, list_glyphs, draw_char_list},
    {"jfont_print_bmp32", "sdl_jfont_print, the sheet saved as 32-bit BMP", bmp32, byte_sheet,
     print, list_glyphs, draw_char_list},
    {"jfont_print_display_format", "sdl_jfont_print, the sheet through SDL_DisplayFormat",
     display_format, byte_sheet, print, list_glyphs, draw_char_list},
    {"jfont_print_display_format_rle",
     "sdl_jfont_print, the sheet through SDL_DisplayFormat, with SDL_RLEACCEL",
     display_format_rle, byte_sheet, print, list_glyphs, draw_char_list},
    {"demo_frame_draw", "demo frame: clear and all its text", shipped, byte_sheet, nullptr,
     demo_glyphs, draw_demo},
    {"demo_frame_present", "demo frame: clear, all its text and SDL_UpdateRect", shipped,
     byte_sheet, nullptr, demo_glyphs, draw_demo_and_present},
};

} // namespace

void draw_char_list()
{
    for (int i = 0; i < list_lines; ++i)
        sdl_jfont_print(screen, 0, line_y(i), "%s", byte_lines[i].c_str());
}

void draw_ttf_line(const std::string& line, int y)
{
    SDL_Surface* text = TTF_RenderUTF8_Solid(ttf_font, line.c_str(), white);
    SDL_Rect to{0, static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(text, nullptr, screen, &to);
    SDL_FreeSurface(text);
}

std::span<const bench_case> peer_cases() { return cases; }

bool set_up_peers()
{
    if (TTF_Init() < 0)
        return false;
    for (int i = 0; i < list_lines; ++i) {
        const int first = i * list_wrap, n = std::min(list_wrap, list_glyphs - first);
        byte_lines[i].assign(char_list.c_str() + first, n);
        for (const char c : byte_lines[i])
            append_utf8(utf8_lines[i], full_width(static_cast<unsigned char>(c)));
    }
    ttf_font = TTF_OpenFont(JFONT_TTF_PATH, 8);
    if (!ttf_font)
        return false;
    for (int i = 0; i < list_lines; ++i) {
        ttf_rendered[i] = TTF_RenderUTF8_Solid(ttf_font, utf8_lines[i].c_str(), white);
        if (!ttf_rendered[i])
            return false;
    }
    direct_sheet = SDL_LoadBMP(JFONT_SHEET_PATH);
    if (!direct_sheet || direct_sheet->format->BitsPerPixel != 8)
        return false;
    const SDL_Palette* palette = direct_sheet->format->palette;
    for (int i = 0; i < palette->ncolors; ++i)
        direct_colours[i] = SDL_MapRGB(screen->format, palette->colors[i].r,
                                       palette->colors[i].g, palette->colors[i].b);
    return true;
}

void tear_down_peers()
{
    for (SDL_Surface* s : ttf_rendered)
        SDL_FreeSurface(s);
    if (ttf_font)
        TTF_CloseFont(ttf_font);
    TTF_Quit();
    SDL_FreeSurface(direct_sheet);
}
