// A sheet's cells made ready for one blit each: a glyph scaled up, or the
// mask that an effect draws under a glyph. Every cell of the sheet has its
// place in the store, made the first time it is drawn: each row of the
// sheet's grid, for each kind of cell at each scale, has a surface of its
// own, made with the first of its cells that is drawn that way. So a frame
// may draw every cell of a sheet at every scale, each glyph costing the same.
#pragma once

#include "platform/platform.h"
#include "sheets/glyph.h"

#include <array>
#include <cstdint>
#include <span>

inline constexpr int jfont_max_scale = 8;

enum class jfont_cell_kind : std::uint8_t {
    glyph,   // the cell, each pixel an n x n square, in the sheet's own format
    outline, // the glyph's ink grown by a pixel all round: a cell of 10 x 10
    shadow,  // the glyph's ink, drawn one pixel right of and below it
};

inline constexpr int jfont_cell_kinds = 3;
inline constexpr int jfont_variants = jfont_cell_kinds * jfont_max_scale; // a kind at a scale

constexpr int jfont_variant(jfont_cell_kind kind, int scale)
{
    return static_cast<int>(kind) * jfont_max_scale + scale - 1;
}

// The width and height in pixels of a cell of kind at scale.
constexpr int jfont_cell_size(jfont_cell_kind kind, int scale)
{
    return (kind == jfont_cell_kind::outline ? jfont_cell + 2 : jfont_cell) * scale;
}

// The part of a mask that shows, in sheet pixels from the mask's corner: an
// effect is drawn from there only, and not at all when it is empty.
struct jfont_mask_box {
    std::uint8_t x = 0, y = 0, w = 0, h = 0;
};

// Where an effect of kind draws its mask's box, in sheet pixels from the
// glyph's corner: the mask's corner lies a pixel left of and above the
// glyph's for an outline, right of and below it for a shadow.
struct jfont_mask_place {
    jfont_rect from; // in the mask, from its corner
    int dx, dy;
};

constexpr jfont_mask_place jfont_place_mask(jfont_mask_box box, jfont_cell_kind kind)
{
    const int corner = kind == jfont_cell_kind::outline ? -1 : 1;
    return {{box.x, box.y, box.w, box.h}, corner + box.x, corner + box.y};
}

// Bits of a cell's word in the store beyond those of its variants.
inline constexpr std::uint32_t jfont_outline_boxed = 1u << 30; // its outline's box is known
inline constexpr std::uint32_t jfont_shadow_boxed = 1u << 31;
static_assert(jfont_variants <= 30, "one bit a variant in a cell's word");

constexpr std::uint32_t jfont_boxed_bit(jfont_cell_kind kind)
{
    return kind == jfont_cell_kind::outline ? jfont_outline_boxed : jfont_shadow_boxed;
}

// The store of one sheet. Its arrays are the sheet's own, sized by its grid.
struct jfont_cells {
    std::span<std::uint32_t> made;                    // per cell: a bit for each variant made
    std::span<std::array<jfont_mask_box, 2>> boxes;   // per cell: its outline's, its shadow's
    std::span<SDL_Surface*> rows;                     // per variant and grid row: its surface
};

// Storage for the store of a sheet of columns x rows cells.
template <int Columns, int Rows>
struct jfont_cell_storage {
    std::array<std::uint32_t, Columns * Rows> made{};
    std::array<std::array<jfont_mask_box, 2>, Columns * Rows> boxes{};
    std::array<SDL_Surface*, jfont_variants * Rows> rows{};

    constexpr jfont_cells cells() { return {made, boxes, rows}; }
};

// ---- The store's calls, on a sheet (sheet.h) -----------------------------------

struct jfont_sheet_record;

// A cell ready for its one blit: the rectangle from of surface, to be drawn
// (dx, dy) pixels right of and below the glyph's corner.
struct jfont_cell_view {
    SDL_Surface* surface;
    jfont_rect from;
    int dx, dy;
};

enum class jfont_found : std::uint8_t {
    cell,   // out holds the cell
    blank,  // an effect with nothing to show: a blank glyph's
    failed, // SDL could not make the cell: the glyph is left undrawn
};

// Makes the glyph's cell of kind at scale (not a glyph at scale 1) in its
// place in the store; masks take colour, the effect's colour, when their
// row is made. False when SDL could not. jfont_find_cell (sheet.h) finds it.
bool jfont_make_cell(jfont_sheet_record& sheet, jfont_glyph g, jfont_cell_kind kind, int scale,
                     SDL_Color colour);

// The box of the glyph's mask of kind (an outline or a shadow), worked out
// the first time it is asked for.
jfont_mask_box jfont_mask_box_of(jfont_sheet_record& sheet, jfont_glyph g, jfont_cell_kind kind);

// Gives the sheet's scaled glyphs its palette as it now is; its masks the
// colour. A row that SDL cannot recolour is given up, to be made again.
void jfont_recolour_cells(jfont_sheet_record& sheet);
void jfont_colour_masks(jfont_sheet_record& sheet, SDL_Color colour);

// Frees every cell made of the sheet.
void jfont_free_cells(jfont_sheet_record& sheet);
