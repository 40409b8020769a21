// Cells of the sheets made ready for one blit each: a glyph scaled up, or
// the mask that an effect draws under a glyph. Each sheet has a cache of
// slots that its cells take as they are first drawn (the byte sheet one for
// every cell, the full-width sheet a bounded number, reused oldest first);
// each kind of cell at each scale has a surface of its own with room for
// every slot, made when a setting first needs it, so that drawing only
// copies pixels into memory that is already there.
#pragma once

#include "glyph.h"

#include <SDL.h>

#include <array>

enum class jfont_cell_kind : unsigned char {
    glyph,   // the cell, each pixel an n x n square, in the sheet's own format
    outline, // the glyph's ink grown by a pixel all round, so one scaled pixel beyond the cell
    shadow,  // the glyph's ink, drawn one scaled pixel right and down
};

// Slots of the full-width sheet's cache: the distinct characters it keeps.
inline constexpr int jfont_kanji_slots = 512;

// The width and height in pixels of a cell of kind at scale.
constexpr int jfont_cell_size(jfont_cell_kind kind, int scale)
{
    return (kind == jfont_cell_kind::outline ? jfont_cell + 2 : jfont_cell) * scale;
}

// A cell ready for its one blit: the rectangle from of surface, to be
// blitted (dx, dy) pixels right of and below the glyph's top-left corner.
struct jfont_cached {
    SDL_Surface* surface;
    SDL_Rect from;
    int dx, dy;
};

struct jfont_cell_cache; // a sheet's cache (cell_cache.cpp's own)

// Where a call's glyphs find their cells of one kind at one scale: found
// once a call, so that each glyph has only its slot to look up. It holds
// until a setting changes or a sheet is loaded or freed.
struct jfont_cell_source {
    jfont_cell_kind kind;
    int scale;
    std::array<jfont_cell_cache*, 2> caches; // by sheet: null where there is none for them
};

jfont_cell_source jfont_cell_source_of(jfont_cell_kind kind, int scale);

// Finds, in out, glyph's cell from source; the cell is made on the spot
// when the cache does not hold it yet. An effect's cell is cut to the part
// that shows. False when there is nothing to blit: no cache for glyph's
// sheet, or an effect with nothing to show (a blank glyph's).
bool jfont_cached_cell(const jfont_cell_source& source, const jfont_glyph& glyph,
                       jfont_cached& out);

// Makes, for every loaded sheet, the surface that cells of kind at scale are
// kept in, unless it is there; an outline's or shadow's in the current
// effect colour. A surface that SDL cannot make leaves that kind without
// glyphs, as a sheet that did not load.
void jfont_prepare_cells(jfont_cell_kind kind, int scale);

// Frees the caches of sheets that have been freed or loaded again since
// their caches were made.
void jfont_forget_old_sheets();

// Gives the scaled copies of every sheet the sheet's current palette:
// called after the colours of any sheet change.
void jfont_sheets_recoloured();

// Gives every outline and shadow the current effect colour.
void jfont_colour_masks();
