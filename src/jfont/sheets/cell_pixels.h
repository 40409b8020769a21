// Reading a sheet's pixels, as SDL's blits read them, and making cells of
// them: a glyph scaled up, an effect's mask, the sheet as a texture's pixels.
// Out of the line of drawing, which finds its cells made but the first time.
#pragma once

#include "platform/platform.h"
#include "sheets/record.h"

#include <array>
#include <cstdint>

// The raw value of the pixel at (x, y) of s, which the caller has locked.
Uint32 jfont_raw_pixel(const SDL_Surface* s, int x, int y);

// Copies the sheet's cell (cut at its edges) into (x, y) of to, a surface in
// the sheet's format, each pixel an n x n square; what lies beyond the
// sheet's edge is the key. False when SDL could not lock or fill.
bool jfont_make_scaled(SDL_Surface* sheet, jfont_rect cell, int n, SDL_Surface* to, int x, int y);

// An effect's mask at scale 1, a bit a pixel (bit c of row r for column c),
// with the box of what shows; an outline is 10 x 10, a shadow 8 x 8.
struct jfont_mask {
    std::array<std::uint16_t, jfont_cell + 2> rows{};
    jfont_mask_box box;
    bool made = false; // false when SDL could not lock the sheet
};

// The mask of kind of the sheet's cell (cut at its edges). An outline is the
// glyph's ink grown by a pixel on all eight sides, a shadow the ink itself:
// the glyph covers the part of an outline under its ink, and a solid shape
// blits faster than a ring, as SDL's keyed copy branches on every pixel and
// mispredicts at every edge.
jfont_mask jfont_make_mask(SDL_Surface* sheet, jfont_rect cell, jfont_cell_kind kind);

// The pixels of the sheet's texture of kind, as ARGB8888, made as blits from
// the sheet draw: the key's pixels clear, the rest opaque or with their own
// alpha, in the colours the sheet was loaded with or in white; for a mask,
// every cell's mask in white, each cell's box stored in the sheet's store.
// Null when SDL cannot make the surface.
SDL_Surface* jfont_texture_pixels(jfont_sheet_record& sheet, jfont_texture_kind kind);

// Whether every pixel of the ARGB8888 surface is clear or opaque white.
bool jfont_all_white(const SDL_Surface* argb);
