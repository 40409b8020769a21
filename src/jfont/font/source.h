// A font's glyph source: its two faces, each a sheet with everything worked
// out from its pixels as it loads (each cell's ink, the colours it was
// loaded with), its cell sizes, and a generation that is new
// whenever the face is. Nothing here changes while a font draws, so the
// targets only read it; each target keeps its own cache of what it makes
// from a face, and makes it again when the face's generation moves on.
#pragma once

#include "font/bitmaps.h"
#include "font/glyph.h"
#include "platform/platform.h"

#include <array>
#include <cstdint>
#include <span>

// How a face's blits draw its ink (worked out as it loads): whether the
// cells' ink bitmaps draw it as well as its blits do, every inked pixel one
// value.
struct jfont_face_ink {
    bool masked = false;                 // every inked pixel is drawn in one value
    bool indexed = false;                // the ink is palette indices, not a raw colour
    std::array<std::uint64_t, 4> used{}; // the indices that its ink uses (indexed)
    int count = 0;                       // how many indices, or raw values: 0 or 1 (true colour)
    Uint32 value = 0;                    // the lowest of them, or the raw ink value
};

// One face: a sheet of cells of cell_w x cell_h pixels, in a grid.
struct jfont_face {
    SDL_Surface* surface = nullptr; // the sheet as loaded, its key set; null: the face is absent
    std::uint64_t generation = 0;   // new with every sheet, in every font: what caches compare
    jfont_grid grid{};
    int cell_w = jfont_cell, cell_h = jfont_cell; // a cell's size and its advance
    bool whole = false;                 // every cell of the grid lies inside the surface
    std::array<SDL_Color, 256> own{};   // its palette
    int own_count = 0;                  // entries of it; 0 for a true-colour sheet
    bool white = false;                 // every inked pixel is opaque white
    jfont_face_ink ink;                 // how its blits draw its ink
    std::span<std::uint64_t> bits;      // per cell: its ink, a bit a pixel (bitmaps.h)

    std::uint64_t bits_of(jfont_glyph g) const { return bits[std::size_t(grid.index(g))]; }
    // What of its effects' masks shows, worked out from its ink at once.
    jfont_effect_boxes boxes_of(jfont_glyph g) const { return jfont_boxes_of(bits_of(g)); }
};

struct jfont_source {
    std::array<jfont_face, jfont_faces> faces;
};

// The glyph's cell in its sheet's pixels, cut where the sheet ends, as a
// blit from the sheet cuts it: empty (w or h 0) when it lies beyond.
inline jfont_rect jfont_cell_rect(const jfont_face& face, jfont_glyph g)
{
    const int x = g.column * face.cell_w, y = g.row * face.cell_h;
    if (face.whole)
        return {x, y, face.cell_w, face.cell_h};
    const int w = face.surface->w - x, h = face.surface->h - y;
    return {x, y, w < 0 ? 0 : w < face.cell_w ? w : face.cell_w, h < 0 ? 0 : h < face.cell_h ? h : face.cell_h};
}
