// The libraries one would pick instead of jfont, drawing the same texts:
// SDL_gfx's built-in 8 x 8 font, and SDL_ttf with the font that jfont's
// sheets are made from, at 8 pixels.
#include "bench.h"

#include <SDL_gfxPrimitives.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace bench {

namespace {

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

std::array<std::string, list_lines> utf8_lines; // the list in full-width UTF-8
TTF_Font* ttf_font = nullptr;
std::array<SDL_Surface*, list_lines> ttf_rendered{};

constexpr SDL_Color white{255, 255, 255, 0};

// Rendered, blitted and freed, as text that may change is drawn each frame.
void render_and_blit(const std::string& line, int y)
{
    SDL_Surface* text = TTF_RenderUTF8_Solid(ttf_font, line.c_str(), white);
    SDL_Rect to{0, static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(text, nullptr, screen, &to);
    SDL_FreeSurface(text);
}

} // namespace

bool set_up_peers()
{
    if (TTF_Init() < 0)
        return false;
    for (int i = 0; i < list_lines; ++i)
        for (const char c : byte_lines[i])
            append_utf8(utf8_lines[i], full_width(static_cast<unsigned char>(c)));
    ttf_font = TTF_OpenFont(JFONT_TTF_PATH, 8);
    if (!ttf_font)
        return false;
    for (int i = 0; i < list_lines; ++i) {
        ttf_rendered[i] = TTF_RenderUTF8_Solid(ttf_font, utf8_lines[i].c_str(), white);
        if (!ttf_rendered[i])
            return false;
    }
    return true;
}

void tear_down_peers()
{
    for (SDL_Surface* s : ttf_rendered)
        SDL_FreeSurface(s);
    if (ttf_font)
        TTF_CloseFont(ttf_font);
    TTF_Quit();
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
        render_and_blit(utf8_lines[i], line_y(i));
}

void draw_ttf_cached()
{
    for (int i = 0; i < list_lines; ++i) {
        SDL_Rect to{0, static_cast<Sint16>(line_y(i)), 0, 0};
        SDL_BlitSurface(ttf_rendered[i], nullptr, screen, &to);
    }
}

void draw_ttf_kanji_each_frame()
{
    for (int i = 0; i < kanji_lines; ++i)
        render_and_blit(kanji_text()[i], line_y(i));
}

} // namespace bench
