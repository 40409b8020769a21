// Making a sheet's ink masks as it loads: each cell's ink pixels as 64
// bits, and whether its blits draw all of them in one colour.
#include "sheets/masks.h"
#include "sheets/cell_pixels.h"

#include <bit>

void jfont_make_ink_masks(jfont_sheet_record& sheet)
{
    sheet.ink_of = {};
    SDL_Surface* s = sheet.surface;
    if (!s || !jfont_copies_plainly(s))
        return;
    Uint32 key = 0;
    const bool keyed = jfont_get_key(s, &key);
    const Uint32 alpha = jfont_alpha_mask(s);
    const int colours = jfont_palette_size(s);
    const bool indexed = jfont_bytes_per_pixel(s) == 1;
    if (indexed && colours == 0)
        return;
    if (!jfont_lock(s))
        return;
    jfont_sheet_ink ink;
    ink.indexed = indexed;
    bool one = true; // every ink pixel is drawn in one value: checked as read
    for (int row = 0; row < sheet.grid.rows; ++row)
        for (int column = 0; column < sheet.grid.columns; ++column) {
            const jfont_glyph g{std::uint8_t(column), std::uint8_t(row), jfont_byte_sheet};
            const jfont_rect cell = jfont_cell_rect(sheet, g);
            std::uint64_t mask = 0;
            for (int y = 0; y < cell.h; ++y)
                for (int x = 0; x < cell.w; ++x) {
                    const Uint32 raw = jfont_raw_pixel(s, cell.x + x, cell.y + y);
                    if (keyed && ((raw ^ key) & ~alpha) == 0)
                        continue;
                    mask |= std::uint64_t{1} << (8 * y + x);
                    if (indexed) {
                        std::uint64_t& word = ink.used[raw >> 6];
                        const std::uint64_t bit = std::uint64_t{1} << (raw & 63);
                        if (!(word & bit))
                            ++ink.count;
                        word |= bit;
                        one = one && raw < Uint32(colours); // beyond the palette, SDL maps to nothing
                    } else if (ink.count == 0) {
                        ink.count = 1;
                        ink.value = raw;
                    } else {
                        one = one && raw == ink.value;
                    }
                }
            sheet.cells.ink[std::size_t(row) * sheet.grid.columns + column] = mask;
        }
    jfont_unlock(s);
    if (!one)
        return;
    if (indexed)
        for (int word = 0; word < 4; ++word)
            if (ink.used[word]) {
                ink.value = Uint32(word * 64 + std::countr_zero(ink.used[word]));
                break;
            }
    ink.masked = true;
    sheet.ink_of = ink;
}
