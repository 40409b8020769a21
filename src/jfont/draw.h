// The one blit path: every glyph that any print function draws is copied
// from its sheet here.
#pragma once

#include "glyph.h"
#include "layout.h"

#include <SDL.h>

#include <cstdint>

// The pixels from one unit to the next, across and down.
inline int jfont_advance() { return jfont_cell; }

// Blits the glyph's cell with its top-left corner at (x, y) of dst; clipped
// at dst's edges, nothing when its sheet is absent.
void jfont_blit_glyph(SDL_Surface* dst, const jfont_glyph& glyph, std::int64_t x, std::int64_t y);

// Lays text out from (x, y) with policy and draws it on dst. Returns the
// number of lines.
template <typename Decoder, typename Policy>
int jfont_draw(SDL_Surface* dst, std::int64_t x, std::int64_t y, Decoder text,
               const Policy& policy)
{
    if (!dst)
        return 0;
    return jfont_lay_out(text, policy, x, y, jfont_advance(),
                  [dst](const jfont_glyph& g, std::int64_t pen_x, std::int64_t pen_y) {
                      jfont_blit_glyph(dst, g, pen_x, pen_y);
                  });
}
