// A loaded sheet and everything made from it: its surface, the colours it
// was loaded with and the one it is coloured in, its cells made ready for a
// scale or an effect, and its textures on each renderer that drew from it.
// Loading or freeing the sheet releases all of them here, in one place.
#pragma once

#include "platform/platform.h"
#include "sheets/cells.h"
#include "sheets/glyph.h"

#include <array>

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

struct jfont_sheet_record {
    jfont_grid grid{};        // the cells that its glyphs address
    jfont_cells cells{};      // its scaled cells and masks
    SDL_Surface* surface = nullptr;   // null when no sheet is loaded
    std::array<SDL_Color, 256> own{}; // its palette as loaded
    int own_count = 0;                // entries of it; 0 for a true-colour sheet
    bool coloured = false;            // by sdl_jfont_color, in ink
    SDL_Color ink{};
    signed char white = -1;           // whether all its ink is opaque white: -1 not known yet
    jfont_textures textures;
};

// Loads the sheet at path into sheet, in place of the one it holds; false
// when the file cannot be read as a sheet, and sheet then holds none.
bool jfont_load_sheet(jfont_sheet_record& sheet, const char* path);

// Frees the sheet and everything made from it, then makes surface (which
// may be null) the sheet, in the colours it holds now.
void jfont_take_sheet(jfont_sheet_record& sheet, SDL_Surface* surface);

// Frees the sheet and everything made from it; safe when it holds none.
void jfont_free_sheet(jfont_sheet_record& sheet);

// A sheet read from the BMP file at path, its header checked first and
// black made transparent; null when the file cannot be read as a sheet, or
// when path names no regular file. The same from a stream that holds a BMP
// from where it stands, which is closed either way (null gives null).
SDL_Surface* jfont_open_sheet(const char* path);
SDL_Surface* jfont_read_sheet(jfont_stream* file);

// The glyph's cell in the sheet's pixels, cut where the sheet ends, as a
// blit from the sheet cuts it: empty (w or h 0) when it lies beyond.
inline jfont_rect jfont_cell_rect(const jfont_sheet_record& sheet, jfont_glyph g)
{
    const int x = g.column * jfont_cell, y = g.row * jfont_cell;
    const int w = sheet.surface->w - x, h = sheet.surface->h - y;
    return {x, y, w < 0 ? 0 : w < jfont_cell ? w : jfont_cell, h < 0 ? 0 : h < jfont_cell ? h : jfont_cell};
}

// Colours the sheet's ink (every palette entry but the key's) in ink, or
// gives it back its own colours for null, with its scaled cells; false when
// the sheet has no palette or SDL could not set it.
bool jfont_colour_sheet(jfont_sheet_record& sheet, const SDL_Color* ink);

// Destroys the sheet's textures on the renderer of slot; with destroy
// false only forgets them, for a renderer that SDL has destroyed with them.
void jfont_drop_textures(jfont_sheet_record& sheet, int slot, bool destroy);

// ---- Finding a cell in the store (cells.h), inline: every glyph does ------------

// Finds the glyph's cell of kind at scale, made on the spot the first time:
// the glyph itself at scale 1 is the sheet's own cell, cut where the sheet
// ends; a mask's is cut to the part that shows.
inline jfont_found jfont_find_cell(jfont_sheet_record& sheet, jfont_glyph g, jfont_cell_kind kind,
                                   int scale, SDL_Color colour, jfont_cell_view& out)
{
    if (kind == jfont_cell_kind::glyph && scale == 1) {
        out = {sheet.surface, jfont_cell_rect(sheet, g), 0, 0};
        return out.from.w > 0 && out.from.h > 0 ? jfont_found::cell : jfont_found::blank;
    }
    const int cell = g.row * sheet.grid.columns + g.column;
    const int variant = jfont_variant(kind, scale);
    if (!(sheet.cells.made[cell] & 1u << variant) && !jfont_make_cell(sheet, g, kind, scale, colour))
        return jfont_found::failed;
    SDL_Surface* row = sheet.cells.rows[std::size_t(variant) * sheet.grid.rows + g.row];
    const int size = jfont_cell_size(kind, scale);
    if (kind == jfont_cell_kind::glyph) {
        out = {row, {g.column * size, 0, size, size}, 0, 0};
        return jfont_found::cell;
    }
    const jfont_mask_box box = sheet.cells.boxes[cell][kind == jfont_cell_kind::outline ? 0 : 1];
    if (box.w == 0)
        return jfont_found::blank;
    const jfont_mask_place place = jfont_place_mask(box, kind);
    out = {row,
           {g.column * size + place.from.x * scale, place.from.y * scale, place.from.w * scale,
            place.from.h * scale},
           place.dx * scale,
           place.dy * scale};
    return jfont_found::cell;
}
