// The limits of writing glyphs in place, by hand: each cell's ink as 64
// bits, made here from the shipped sheet, its set pixels written in one
// value straight into the pixels, on the 32-bit display and on a 16-bit
// surface, at scale 2, and outlined. Set beside sdl_jfont_print on each,
// which the library writes the same way when it can.
#include "bench.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

SDL_Surface* screen16 = nullptr; // 320 x 240, RGB565

std::array<std::uint64_t, 256> ink{};     // by byte code: bit c of byte r, the pixel (c, r)
std::array<std::array<std::uint16_t, 10>, 256> outline{}; // its ink grown a pixel all round
Uint32 white32 = 0, orange32 = 0;
Uint16 white16 = 0;

std::array<std::string, list_lines> lines; // the list's lines, as the print cases draw them

// Each glyph's 64 bits, one branch a bit: the write of one 8 x 8 cell.
template <typename Pixel>
void write_cell(SDL_Surface* s, std::uint64_t mask, int x, int y, Pixel v)
{
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int r = 0; r < 8; ++r, row += s->pitch) {
        auto* p = reinterpret_cast<Pixel*>(row) + x;
        for (int c = 0; c < 8; ++c)
            if (mask >> (r * 8 + c) & 1)
                p[c] = v;
    }
}

template <typename Pixel>
void write_list(SDL_Surface* s, Pixel v)
{
    for (int i = 0; i < list_glyphs; ++i) {
        const auto c = static_cast<unsigned char>(char_list.bytes[i]);
        write_cell(s, ink[c], i % list_wrap * jfont_cell, line_y(i / list_wrap), v);
    }
}

void draw_mask_write() { write_list<Uint32>(screen, white32); }
void draw_mask_write_16() { write_list<Uint16>(screen16, white16); }

void draw_print_16()
{
    for (int i = 0; i < list_lines; ++i)
        sdl_jfont_print(screen16, 0, line_y(i), "%s", lines[i].c_str());
}

// Each bit a 2 x 2 square, 20 glyphs a line, as sdl_jfont_mprint draws them at scale 2.
void draw_mask_scale_2()
{
    for (int i = 0; i < list_glyphs; ++i) {
        const auto c = static_cast<unsigned char>(char_list.bytes[i]);
        const std::uint64_t mask = ink[c];
        auto* row = static_cast<Uint8*>(screen->pixels) + i / 20 * 16 * screen->pitch;
        const int x = i % 20 * 16;
        for (int r = 0; r < 8; ++r, row += 2 * screen->pitch) {
            auto* p = reinterpret_cast<Uint32*>(row) + x;
            auto* q = reinterpret_cast<Uint32*>(row + screen->pitch) + x;
            for (int col = 0; col < 8; ++col)
                if (mask >> (r * 8 + col) & 1)
                    p[2 * col] = p[2 * col + 1] = q[2 * col] = q[2 * col + 1] = white32;
        }
    }
}

// Every glyph's outline (10 x 10 from a pixel above and left of its cell,
// cut at the screen's top and left edges), then every glyph.
void draw_mask_outline()
{
    for (int i = 0; i < list_glyphs; ++i) {
        const auto c = static_cast<unsigned char>(char_list.bytes[i]);
        const int x = i % list_wrap * jfont_cell - 1, y = line_y(i / list_wrap) - 1;
        for (int r = 0; r < 10; ++r) {
            if (y + r < 0)
                continue;
            auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                                (y + r) * screen->pitch);
            for (int col = 0; col < 10; ++col)
                if (outline[c][r] >> col & 1 && x + col >= 0)
                    p[x + col] = orange32;
        }
    }
    write_list<Uint32>(screen, white32);
}

using enum sheet_kind;
using enum sheet_read;

constexpr bench_case cases[] = {
    {"mask_write", "hand-written write of each cell's 64-bit ink mask into the pixels", shipped,
     none, "jfont_print", list_glyphs, draw_mask_write},
    {"jfont_print_16", "sdl_jfont_print, one call a line, on a 16-bit (RGB565) surface", shipped,
     byte_sheet, nullptr, list_glyphs, draw_print_16},
    {"mask_write_16", "the hand-written mask write on the same 16-bit surface", shipped, none,
     nullptr, list_glyphs, draw_mask_write_16},
    {"mask_write_scale_2", "hand-written mask write, each bit a 2 x 2 square, wrap 20", shipped,
     none, "print_scale_2", list_glyphs, draw_mask_scale_2, 2},
    {"mask_write_outline", "hand-written mask writes: every outline, then every glyph", shipped,
     none, "print_outline", list_glyphs, draw_mask_outline, 1, JFONT_EFFECT_OUTLINE},
};

// Whether the 16-bit cases draw the same pixels.
bool same_on_16_bits()
{
    std::string drawn[2];
    void (*draws[2])() = {draw_print_16, draw_mask_write_16};
    for (int k = 0; k < 2; ++k) {
        SDL_FillRect(screen16, nullptr, SDL_MapRGB(screen16->format, 0, 0, 128));
        draws[k]();
        drawn[k].assign(static_cast<const char*>(screen16->pixels),
                        std::size_t(screen16->pitch) * screen16->h);
    }
    return drawn[0] == drawn[1];
}

} // namespace

std::span<const bench_case> direct_cases() { return cases; }

bool set_up_direct()
{
    SDL_Surface* sheet = SDL_LoadBMP(JFONT_SHEET_PATH);
    screen16 = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!sheet || !screen16 || sheet->format->BitsPerPixel != 8) {
        SDL_FreeSurface(sheet);
        return false;
    }
    for (int c = 0; c < 256; ++c) {
        std::uint64_t mask = 0;
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 8; ++col)
                if (static_cast<const Uint8*>(sheet->pixels)[(jfont_y[c] + r) * sheet->pitch + jfont_x[c] + col])
                    mask |= std::uint64_t{1} << (r * 8 + col);
        ink[c] = mask;
        for (int r = 0; r < 10; ++r)
            for (int col = 0; col < 10; ++col)
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int gr = r - 1 + dr, gc = col - 1 + dc;
                        if (gr >= 0 && gr < 8 && gc >= 0 && gc < 8 && (mask >> (gr * 8 + gc) & 1))
                            outline[c][r] |= std::uint16_t(1u << col);
                    }
    }
    SDL_FreeSurface(sheet);
    white32 = SDL_MapRGB(screen->format, 255, 255, 255);
    orange32 = SDL_MapRGB(screen->format, 255, 160, 0);
    white16 = Uint16(SDL_MapRGB(screen16->format, 255, 255, 255));
    for (int i = 0; i < list_lines; ++i)
        lines[i].assign(char_list.c_str() + i * list_wrap,
                        std::min(list_wrap, list_glyphs - i * list_wrap));
    return sdl_jfont_load(JFONT_SHEET_PATH) == 0 && same_on_16_bits();
}

void tear_down_direct()
{
    SDL_FreeSurface(screen16);
    screen16 = nullptr;
}
