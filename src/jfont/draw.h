// The one blit path: every glyph that any print function draws on a surface
// is copied from its sheet here (render.cpp draws through a renderer).
#pragma once

#include "glyph.h"
#include "layout.h"

#include <SDL.h>

#include <cstdint>

// The pixels from one unit to the next, across and down.
inline int jfont_advance() { return jfont_cell; }

// Whether a glyph at (x, y) may be drawn: within the 16 bits of SDL 1.2's
// SDL_Rect, on SDL2 too, by surface and by renderer alike.
inline bool jfont_in_reach(std::int64_t x, std::int64_t y)
{
    return x >= INT16_MIN && x <= INT16_MAX && y >= INT16_MIN && y <= INT16_MAX;
}

// Blits the glyph's cell with its top-left corner at (x, y) of dst; clipped
// at dst's edges, nothing when its sheet is absent.
void jfont_blit_glyph(SDL_Surface* dst, const jfont_glyph& glyph, std::int64_t x, std::int64_t y);

// Lays text out from (x, y) with policy and draws it on dst.
template <typename Decoder, typename Policy>
void jfont_draw(SDL_Surface* dst, std::int64_t x, std::int64_t y, Decoder text,
                const Policy& policy)
{
    if (!dst)
        return;
    jfont_lay_out(text, policy, x, y, jfont_advance(),
                  [dst](const jfont_glyph& g, std::int64_t pen_x, std::int64_t pen_y) {
                      jfont_blit_glyph(dst, g, pen_x, pen_y);
                  });
}
