// A sheet's store of cells made ready for one blit each: a glyph scaled
// up, or the mask that an effect draws under a glyph. Every cell of the
// sheet has its place in the store, made the first time it is drawn: each
// row of the sheet's grid, for each kind of cell at each scale, has a
// surface of its own, made with the first of its cells that is drawn that
// way. So a frame may draw every cell of a sheet at every scale, each glyph
// costing the same.
#pragma once

#include "platform/platform.h"
#include "sheets/record.h"

#include <cstdint>

enum class jfont_found : std::uint8_t {
    cell,   // out holds the cell
    blank,  // an effect with nothing to show: a blank glyph's
    failed, // SDL could not make the cell: the glyph is left undrawn
};

// Makes the glyph's cell of kind at scale (not a glyph at scale 1) in its
// place in the store; masks take colour, the effect's colour, when their
// row is made. False when SDL could not. jfont_find_cell finds it.
bool jfont_make_cell(jfont_sheet_record& sheet, jfont_glyph g, jfont_cell_kind kind, int scale,
                     SDL_Color colour);

// The box of the glyph's mask of kind (an outline or a shadow), worked out
// the first time it is asked for.
jfont_mask_box jfont_mask_box_of(jfont_sheet_record& sheet, jfont_glyph g, jfont_cell_kind kind);

// Gives the sheet's scaled glyphs its palette as it now is (those at scale
// alone, when it is not 0); its masks the colour. A row that SDL cannot
// recolour is given up, to be made again.
void jfont_recolour_cells(jfont_sheet_record& sheet, int scale = 0);
void jfont_colour_masks(jfont_sheet_record& sheet, SDL_Color colour);

// Frees every cell made of the sheet.
void jfont_free_cells(jfont_sheet_record& sheet);

// ---- Finding a cell in the store, inline: every glyph does ------------------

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
