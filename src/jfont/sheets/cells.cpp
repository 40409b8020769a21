// The store of a sheet's scaled glyphs and effect masks: a surface for each
// row of the sheet's grid, kind and scale, made with the first of its cells
// that is drawn so, and each cell made in its place the first time it is.
#include "sheets/cell_pixels.h"
#include "sheets/cells.h"

#include <cstring>

namespace {

// Fills a sheet's cell store on demand and keeps it in step with the colours in use.
// jfont_make_cell gets a row surface from row_of, draws the cell into it and only then sets the
// cell's made bit, which jfont_find_cell tests before it uses the row. The recolouring calls
// change the palettes of existing rows and leave their pixels alone; a row that refuses its
// palette is dropped together with its made bits, so its cells are drawn afresh when next needed.
SDL_Surface*& row_surface(jfont_sheet_record& sheet, int variant, int row)
{
    // Rows of one variant lie together: with six grid rows, row 2 of variant 3 is at 3 * 6 + 2 =
    // 20.
    return sheet.cells.rows[std::size_t(variant) * sheet.grid.rows + row];
}

bool colour_mask_row(SDL_Surface* row, SDL_Color colour)
{
    // Mask pixels are only 0 or 1: index 0 is the transparent key, and index 1 takes the effect's
    // colour, so a new colour needs no redrawing.
    const SDL_Color colours[2] = {{0, 0, 0, 0}, colour};
    return jfont_set_colours(row, colours, 2);
}

// The surface of the glyph's row for kind at scale, made now if need be.
SDL_Surface* row_of(jfont_sheet_record& sheet, int variant, jfont_glyph g, jfont_cell_kind kind,
                    int scale, SDL_Color colour)
{
    SDL_Surface*& row = row_surface(sheet, variant, g.row);
    if (row)
        return row;
    const int size = jfont_cell_size(kind, scale);
    const int w = sheet.grid.columns * size;
    // Set before the surface is made and kept even if that fails, so a set bit does not promise a
    // row; the recolouring loops test each row's pointer as well.
    sheet.cells.variants |= 1u << variant;
    if (kind == jfont_cell_kind::glyph) {
        row = jfont_create_like(sheet.surface, w, size);
    } else if ((row = jfont_create_palettised(w, size)) &&
               !(colour_mask_row(row, colour) && jfont_set_key(row, 0))) {
        // A mask row without its palette or key would draw wrongly, so it is not kept, and the
        // null pointer makes the next call try again.
        jfont_free_surface(row);
        row = nullptr;
    }
    return row;
}

// Writes the mask at scale n into (x, y) of row, an 8-bit surface.
bool write_mask(const jfont_mask& mask, jfont_cell_kind kind, int n, SDL_Surface* row, int x)
{
    if (!jfont_lock(row))
        return false;
    const int side = jfont_cell_size(kind, 1);
    for (int r = 0; r < side; ++r) {
        Uint8* out = static_cast<Uint8*>(row->pixels) + r * n * row->pitch + x;
        // The row has one byte a pixel, so n is both the pixel count and the byte count, and the
        // mask bit itself is the palette index.
        for (int c = 0; c < side; ++c)
            std::memset(out + c * n, mask.rows[r] >> c & 1, n);
        for (int k = 1; k < n; ++k)
            std::memcpy(out + k * row->pitch, out, std::size_t(side) * n);
    }
    jfont_unlock(row);
    return true;
}

int box_index(jfont_cell_kind kind) { return kind == jfont_cell_kind::outline ? 0 : 1; }

} // namespace

bool jfont_make_cell(jfont_sheet_record& sheet, jfont_glyph g, jfont_cell_kind kind, int scale,
                     SDL_Color colour)
{
    const int variant = jfont_variant(kind, scale);
    SDL_Surface* row = row_of(sheet, variant, g, kind, scale, colour);
    if (!row)
        return false;
    const int cell = g.row * sheet.grid.columns + g.column;
    const int x = g.column * jfont_cell_size(kind, scale);
    const jfont_rect in_sheet = jfont_cell_rect(sheet, g);
    if (kind == jfont_cell_kind::glyph) {
        if (!jfont_make_scaled(sheet.surface, in_sheet, scale, row, x, 0))
            return false;
    } else {
        const jfont_mask mask = jfont_make_mask(sheet.surface, in_sheet, kind);
        if (!mask.made || !write_mask(mask, kind, scale, row, x))
            return false;
        // The box is kept at scale 1 and shared by every scale of this kind; jfont_find_cell
        // multiplies it by the scale.
        sheet.cells.boxes[cell][box_index(kind)] = mask.box;
        sheet.cells.made[cell] |= jfont_boxed_bit(kind);
    }
    // Set last, after the pixels are written, so a cell that failed above stays unmade and is
    // tried again.
    sheet.cells.made[cell] |= 1u << variant;
    return true;
}

jfont_mask_box jfont_mask_box_of(jfont_sheet_record& sheet, jfont_glyph g, jfont_cell_kind kind)
{
    const int cell = g.row * sheet.grid.columns + g.column;
    std::uint32_t& made = sheet.cells.made[cell];
    if (!(made & jfont_boxed_bit(kind))) {
        const jfont_mask mask = jfont_make_mask(sheet.surface, jfont_cell_rect(sheet, g), kind);
        // The boxed bit stays clear here, so the empty box is not remembered and the next call
        // tries again.
        if (!mask.made)
            return {};
        sheet.cells.boxes[cell][box_index(kind)] = mask.box;
        made |= jfont_boxed_bit(kind);
    }
    return sheet.cells.boxes[cell][box_index(kind)];
}

namespace {

// Gives up row's surface and every cell made in it of variant.
void give_up_row(jfont_sheet_record& sheet, int variant, int row)
{
    SDL_Surface*& s = row_surface(sheet, variant, row);
    jfont_free_surface(s);
    s = nullptr;
    const std::uint32_t bit = 1u << variant;
    // jfont_find_cell takes the row's pointer without testing it once a cell's bit is set, so each
    // column's bit must go with the surface. The other variants and the boxes of these cells stay
    // valid.
    for (int column = 0; column < sheet.grid.columns; ++column)
        sheet.cells.made[std::size_t(row) * sheet.grid.columns + column] &= ~bit;
}

} // namespace

void jfont_recolour_cells(jfont_sheet_record& sheet, int only_scale)
{
    if (!sheet.surface)
        return;
    SDL_Color palette[256];
    const int n = jfont_palette(sheet.surface, palette);
    if (n == 0)
        return;
    // Starts at 2 because a glyph at scale 1 is drawn from the sheet's own surface and has no row
    // here.
    for (int scale = 2; scale <= jfont_max_scale; ++scale) {
        const int variant = jfont_variant(jfont_cell_kind::glyph, scale);
        if (!(sheet.cells.variants & 1u << variant) || (only_scale != 0 && scale != only_scale))
            continue;
        for (int row = 0; row < sheet.grid.rows; ++row)
            if (SDL_Surface* s = row_surface(sheet, variant, row); s && !jfont_set_colours(s, palette, n))
                give_up_row(sheet, variant, row);
    }
}

void jfont_colour_masks(jfont_sheet_record& sheet, SDL_Color colour)
{
    for (const auto kind : {jfont_cell_kind::outline, jfont_cell_kind::shadow})
        for (int scale = 1; scale <= jfont_max_scale; ++scale) {
            const int variant = jfont_variant(kind, scale);
            if (!(sheet.cells.variants & 1u << variant))
                continue;
            for (int row = 0; row < sheet.grid.rows; ++row)
                if (SDL_Surface* s = row_surface(sheet, variant, row); s && !colour_mask_row(s, colour))
                    give_up_row(sheet, variant, row);
        }
}

void jfont_free_cells(jfont_sheet_record& sheet)
{
    for (SDL_Surface*& s : sheet.cells.rows) {
        jfont_free_surface(s);
        s = nullptr;
    }
    // This clears the boxed bits too, so the old values in boxes are worked out again before they
    // are read.
    std::fill(sheet.cells.made.begin(), sheet.cells.made.end(), 0u);
    sheet.cells.variants = 0;
}
