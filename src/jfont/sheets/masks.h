// A sheet's ink masks, 64 bits per 8 x 8 cell (bit c of byte r for the
// pixel in column c of row r), made as the sheet loads wherever its blits
// copy its ink in one colour, and the effects' masks derived from them
// exactly as the store derives its own (cell_pixels.h).
#pragma once

#include "sheets/record.h"

#include <array>
#include <cstdint>

// Works out the sheet's ink (record.h) and, where it is one colour, every
// cell's mask. Reads the pixels as SDL's blits do: a pixel is ink unless it
// is the key.
void jfont_make_ink_masks(jfont_sheet_record& sheet);

// The rows of a mask of kind at scale 1 (bit c of row r for column c): the
// glyph's ink, an outline's 10 x 10 (its ink grown by a pixel on all eight
// sides), or a shadow's, which is the ink itself.
struct jfont_mask_rows {
    std::array<std::uint16_t, jfont_cell + 2> rows{};
    int side;
};

constexpr jfont_mask_rows jfont_rows_of(std::uint64_t ink, jfont_cell_kind kind)
{
    jfont_mask_rows out{{}, jfont_cell_size(kind, 1)};
    for (int r = 0; r < jfont_cell; ++r) {
        const auto bits = std::uint16_t(ink >> (8 * r) & 0xFF);
        if (kind != jfont_cell_kind::outline) {
            out.rows[r] = bits;
            continue;
        }
        // Glyph row r lies on mask rows r to r + 2, grown one column each way.
        const auto grown = std::uint16_t(bits | bits << 1 | bits << 2);
        for (int k = 0; k < 3; ++k)
            out.rows[r + k] |= grown;
    }
    return out;
}

static_assert(jfont_rows_of(1, jfont_cell_kind::outline).rows[0] == 0b111);
static_assert(jfont_rows_of(1, jfont_cell_kind::outline).rows[2] == 0b111);
static_assert(jfont_rows_of(1, jfont_cell_kind::outline).rows[3] == 0);
static_assert(jfont_rows_of(std::uint64_t{0x80} << 56, jfont_cell_kind::outline).rows[9] == 0x380);
