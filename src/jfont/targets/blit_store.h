// The surface target's cache of a font: each face's cells made ready for
// one blit each, a glyph scaled up or the mask that an effect draws under a
// glyph, and a view of the sheet's own pixels with a palette of the store's
// own, for glyphs drawn in a colour. Every cell of a face has its place in
// the store, made the first time it is drawn: each row of the face's grid,
// for each kind of cell at each scale, has a surface of its own, made with
// the first of its cells that is drawn that way. So a frame may draw every
// cell of a face at every scale, each glyph costing the same. Colour is the
// store's own palettes: a row keeps the one it was first drawn in, and a
// glyph that wants another is drawn from a view of the row's pixels under a
// palette of that colour, kept for the next glyph or call that wants it.
// The sheet itself is never changed.
#pragma once

#include "font/source.h"

#include <array>
#include <cstdint>
#include <span>

inline constexpr int jfont_variants = jfont_cell_kinds * jfont_max_scale; // a kind at a scale
static_assert(jfont_variants <= 32, "one bit a variant in a cell's word");

constexpr int jfont_variant(jfont_cell_kind kind, int scale)
{
    return static_cast<int>(kind) * jfont_max_scale + scale - 1;
}

// What a surface's palette holds: the face's own colours, or every entry
// but the key's in colour (a mask's one entry, for an effect).
struct jfont_tint {
    bool set = false; // false until the palette is known
    bool own = true;
    SDL_Color colour{};
};

// NOTE: a function of the library's own name, not an operator: a static
// library defines only names of its own, and some linkers count an inline
// function's among them.
inline bool jfont_same_tint(const jfont_tint& a, const jfont_tint& b)
{
    return a.set == b.set && a.own == b.own &&
           (a.own || (a.colour.r == b.colour.r && a.colour.g == b.colour.g && a.colour.b == b.colour.b));
}

// A row's surface in another tint than its own: a view of its pixels under
// a palette of the view's own.
// NOTE: not the row's palette changed back and forth: SDL rebuilds a blit's
// colour map when its source's palette changes, and that allocates, at
// every glyph of a text in two colours.
struct jfont_tinted_row {
    SDL_Surface* surface = nullptr;
    int variant = 0, row = 0;
    jfont_tint tint;
};
// Views kept a face: a text of more rows and colours at once than this
// makes views again, the oldest first.
inline constexpr int jfont_tinted_rows = 16;

// The store of one face. Its arrays are sized by the face's grid.
struct jfont_face_store {
    std::span<std::uint32_t> made; // per cell: a bit for each variant made
    std::span<SDL_Surface*> rows;  // per variant and grid row: its surface
    std::span<jfont_tint> tints;   // per variant and grid row: what its palette holds
    std::uint32_t variants = 0;    // a bit for each variant of which a row has been made
    SDL_Surface* view = nullptr;   // the sheet's pixels under a palette of the store's own
    jfont_tint view_tint;
    std::array<jfont_tinted_row, jfont_tinted_rows> tinted{};
    int next_tinted = 0;           // the view to make again next
    std::uint64_t generation = 0;  // the face's, when its cells were made
    void* room = nullptr;          // a font file's storage, the store's own, made with its first cell
};

struct jfont_blit_store {
    std::array<jfont_face_store, jfont_max_faces> faces;
};

// A font file's glyphs in the store's grid: rows of this many cells.
inline constexpr int jfont_store_columns = 32;

// The grid of the face's cells in the store: a sheet's own, or a file's
// glyphs by their index, jfont_store_columns a row.
jfont_grid jfont_store_grid(const jfont_face& face);

// Where a face's store lives: room for a grid of cells (jfont_store_grid):
// made a cell, rows and tints jfont_variants * the grid's rows.
struct jfont_face_store_storage {
    std::span<std::uint32_t> made;
    std::span<SDL_Surface*> rows;
    std::span<jfont_tint> tints;
};

// Gives the store of face id its storage; it holds nothing yet.
void jfont_place_store(jfont_blit_store& store, int id, const jfont_face_store_storage& storage);

// Frees every cell the store made of face id; safe when it made none.
void jfont_free_face_store(jfont_blit_store& store, int id);

// Frees the cells of face id and the storage of a font file's, which the
// store makes with the first cell it is asked for: a font that is never
// blitted keeps none.
void jfont_release_face_store(jfont_blit_store& store, int id);

// Frees what the store made of a face that has changed since.
inline void jfont_sync_store(jfont_blit_store& store, const jfont_source& source)
{
    for (int id = 0; id < jfont_max_faces; ++id)
        if (store.faces[std::size_t(id)].generation != source.faces[std::size_t(id)].generation) {
            jfont_free_face_store(store, id);
            store.faces[std::size_t(id)].generation = source.faces[std::size_t(id)].generation;
        }
}

// A cell ready for its one blit: the rectangle from of surface, to be drawn
// (dx, dy) pixels right of and below the glyph's corner.
struct jfont_cell_view {
    SDL_Surface* surface;
    jfont_rect from;
    int dx, dy;
};

enum class jfont_found : std::uint8_t {
    cell,   // out holds the cell
    blank,  // nothing to show: a blank effect's, or a glyph beyond its sheet
    failed, // SDL could not make the cell: the glyph is left undrawn
};

// The surface that the glyphs of the sheet face id are blitted from at
// scale 1 in tint: the sheet itself in its own colours, else the store's
// view of it, made the first time and its palette set to tint; null when
// SDL cannot.
SDL_Surface* jfont_sheet_in(jfont_blit_store& store, const jfont_face& face, int id, const jfont_tint& tint);

// Finds the glyph's cell of kind at scale, made on the spot the first time,
// in tint (from a view of its row where the row is in another): the face's own colours or a colour for a glyph,
// the effect's colour for a mask. A sheet's glyph at scale 1 is its
// sheet's own cell, cut where the sheet ends, from the sheet itself in its
// own colours or from the store's view of it in a colour; a mask's is cut
// to the part that shows. The cell goes (dx, dy) from the glyph's pen and
// its line's top.
jfont_found jfont_find_cell(jfont_blit_store& store, const jfont_face& face, jfont_glyph g,
                            jfont_cell_kind kind, int scale, const jfont_tint& tint,
                            jfont_cell_view& out);
