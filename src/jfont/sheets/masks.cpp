// Making a sheet's ink masks as it loads: each cell's ink pixels as 64
// bits, and whether its blits draw all of them in one colour.
#include "sheets/masks.h"
#include "sheets/cell_pixels.h"

#include <array>

namespace {

// Reads the cell's pixels into its mask, noting every value of its ink:
// the indices seen of a palettised sheet, or whether a true-colour one's
// are all one.
std::uint64_t read_cell(const SDL_Surface* s, jfont_rect cell, bool keyed, Uint32 key, bool indexed,
                        std::array<bool, 256>& seen, jfont_sheet_ink& ink, bool& one)
{
    std::uint64_t mask = 0;
    for (int y = 0; y < cell.h; ++y) {
        const Uint8* line = static_cast<const Uint8*>(s->pixels) + (cell.y + y) * s->pitch + cell.x;
        for (int x = 0; x < cell.w; ++x) {
            if (indexed) {
                if (!keyed || line[x] != key) {
                    mask |= std::uint64_t{1} << (8 * y + x);
                    seen[line[x]] = true;
                }
                continue;
            }
            const Uint32 raw = jfont_raw_pixel(s, cell.x + x, cell.y + y);
            if (keyed && raw == key)
                continue;
            mask |= std::uint64_t{1} << (8 * y + x);
            if (ink.count == 0)
                ink.count = 1, ink.value = raw;
            else
                one = one && raw == ink.value;
        }
    }
    return mask;
}

} // namespace

void jfont_make_ink_masks(jfont_sheet_record& sheet)
{
    sheet.ink_of = {};
    SDL_Surface* s = sheet.surface;
    if (!s || !jfont_copies_plainly(s)) // no alpha: the key is compared whole
        return;
    Uint32 key = 0;
    const bool keyed = jfont_get_key(s, &key);
    const int colours = jfont_palette_size(s);
    const bool indexed = jfont_bytes_per_pixel(s) == 1;
    if ((indexed && colours == 0) || !jfont_lock(s))
        return;
    jfont_sheet_ink ink;
    ink.indexed = indexed;
    bool one = true; // a true-colour sheet's ink pixels are all one value
    std::array<bool, 256> seen{}; // a palettised one's indices
    for (int row = 0; row < sheet.grid.rows; ++row)
        for (int column = 0; column < sheet.grid.columns; ++column) {
            const jfont_glyph g{std::uint8_t(column), std::uint8_t(row), jfont_byte_sheet};
            sheet.cells.ink[std::size_t(row) * sheet.grid.columns + column] =
                read_cell(s, jfont_cell_rect(sheet, g), keyed, key, indexed, seen, ink, one);
        }
    jfont_unlock(s);
    if (indexed)
        for (int i = 255; i >= 0; --i)
            if (seen[i]) {
                ink.used[i >> 6] |= std::uint64_t{1} << (i & 63);
                ink.value = Uint32(i); // the lowest, in the end
                ++ink.count;
                one = one && i < colours; // an index beyond the palette maps to nothing SDL promises
            }
    if (!one)
        return;
    ink.masked = true;
    sheet.ink_of = ink;
}
