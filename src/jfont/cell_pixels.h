// Making a cache's cells (cell_cache.h): a glyph scaled up, or the mask of
// one of its effects, into a slot of a cache's surface.
#pragma once

#include "cell_cache.h"
#include "glyph.h"

#include <SDL.h>

#include <cstdint>

// The part of a mask that shows, in sheet pixels from the mask's corner: an
// effect is blitted from there only, and not at all when it is empty.
struct jfont_mask_box {
    std::uint8_t x = 0, y = 0, w = 0, h = 0;
};

// Copies the glyph's cell of sheet into slot of to (a surface in sheet's
// format), each pixel an n x n square.
void jfont_make_scaled_glyph(SDL_Surface* sheet, const jfont_glyph& g, int n, SDL_Surface* to,
                             SDL_Rect slot);

// Makes the mask of kind (an outline or a shadow) of the glyph's cell of
// sheet into slot of to, an 8-bit surface, at scale n; gives its box.
jfont_mask_box jfont_make_mask(SDL_Surface* sheet, const jfont_glyph& g, jfont_cell_kind kind,
                               int n, SDL_Surface* to, SDL_Rect slot);
