// A loaded sheet's record: its surface and everything made from it, as
// data. The colours it was loaded with and the one it is coloured in, its
// store of scaled cells and masks (cells.h makes them), its textures on
// each renderer that drew from it. Loading or freeing a sheet (sheet.h)
// releases all of them, in one place.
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
    std::span<std::uint64_t> ink;                     // per cell: its ink mask (sheets/masks.h)
    std::uint32_t variants = 0; // a bit for each variant of which a row has been made
};

// Storage for the store of a sheet of columns x rows cells.
template <int Columns, int Rows>
struct jfont_cell_storage {
    std::array<std::uint32_t, Columns * Rows> made{};
    std::array<std::array<jfont_mask_box, 2>, Columns * Rows> boxes{};
    std::array<SDL_Surface*, jfont_variants * Rows> rows{};
    std::array<std::uint64_t, Columns * Rows> ink{};

    constexpr jfont_cells cells() { return {made, boxes, rows, ink}; }
};

// A cell ready for its one blit: the rectangle from of surface, to be drawn
// (dx, dy) pixels right of and below the glyph's corner.
struct jfont_cell_view {
    SDL_Surface* surface;
    jfont_rect from;
    int dx, dy;
};

enum class jfont_texture_kind : std::uint8_t {
    own_colours, // the sheet's pixels in the colours it was loaded with, the key clear
    white_ink,   // every pixel that is not the key in white, for colour modulation
    outline,     // every cell's outline mask in white, in cells of 10 x 10
    shadow,      // every cell's shadow mask in white, in cells of 8 x 8
};

inline constexpr int jfont_texture_kinds = 4;

// A sheet's textures, by renderer slot and kind, each made when that
// renderer first draws from it.
struct jfont_textures {
    std::array<std::array<SDL_Texture*, jfont_texture_kinds>, jfont_max_renderers> of{};
    std::array<std::array<bool, jfont_texture_kinds>, jfont_max_renderers> failed{}; // not tried again
};

// What a sheet's ink is, worked out as it loads (sheets/masks.h): when its
// blits copy every pixel that is not the key in one colour, the cells' ink
// masks draw it as well as its blits do.
struct jfont_sheet_ink {
    bool masked = false;               // the masks hold every cell's ink, drawn in one value
    bool indexed = false;              // the ink is palette indices, not a raw colour
    std::array<std::uint64_t, 4> used{}; // the indices that its ink uses (indexed)
    int count = 0;                     // how many indices, or raw values: 0 or 1 (true colour)
    Uint32 value = 0;                  // the lowest of them, or the raw ink value
};

struct jfont_sheet_record {
    jfont_grid grid{};        // the cells that its glyphs address
    jfont_cells cells{};      // its scaled cells and masks
    SDL_Surface* surface = nullptr;   // null when no sheet is loaded
    std::array<SDL_Color, 256> own{}; // its palette as loaded
    int own_count = 0;                // entries of it; 0 for a true-colour sheet
    bool coloured = false;            // by sdl_jfont_color, in ink
    SDL_Color ink{};
    signed char white = -1;           // whether all its ink is opaque white: -1 not known yet
    bool whole = false;               // every cell of the grid lies inside the surface
    jfont_sheet_ink ink_of;           // its ink masks' use
    jfont_textures textures;
};

// The glyph's cell in the sheet's pixels, cut where the sheet ends, as a
// blit from the sheet cuts it: empty (w or h 0) when it lies beyond.
inline jfont_rect jfont_cell_rect(const jfont_sheet_record& sheet, jfont_glyph g)
{
    const int x = g.column * jfont_cell, y = g.row * jfont_cell;
    if (sheet.whole)
        return {x, y, jfont_cell, jfont_cell};
    const int w = sheet.surface->w - x, h = sheet.surface->h - y;
    return {x, y, w < 0 ? 0 : w < jfont_cell ? w : jfont_cell, h < 0 ? 0 : h < jfont_cell ? h : jfont_cell};
}
