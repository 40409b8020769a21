// The map from code point to cell of the full-width sheet: the JIS X 0208
// grid, a character at (ku, ten) in column ten - 1 of row ku - 1, with the
// font's other characters where code page 932 puts them or in row 14. The
// table is generated with the sheet by tools/make_kanji_sheet.py.
#pragma once

#include "font/glyph.h"
#include "font/kanji_table.h"

inline constexpr int jfont_kanji_columns = 94; // cells a row: the JIS grid's ten
inline constexpr int jfont_kanji_rows = 94;    // rows: its ku
inline constexpr jfont_grid jfont_kanji_grid{jfont_kanji_columns, jfont_kanji_rows};

// The cell of character c in the full-width sheet, or -1 when the sheet has
// no glyph for it. Cell i lies at column i % 94, row i / 94. Two table reads,
// whatever c is.
constexpr int jfont_kanji_cell(char32_t c)
{
    if (c >= jfont_kanji_blocks.size() << jfont_kanji_block_bits)
        return -1;
    constexpr char32_t low = (char32_t{1} << jfont_kanji_block_bits) - 1;
    const std::uint16_t cell =
        jfont_kanji_cells[std::size_t{jfont_kanji_blocks[c >> jfont_kanji_block_bits]}
                              << jfont_kanji_block_bits |
                          (c & low)];
    return cell == jfont_kanji_no_cell ? -1 : cell;
}

constexpr int jfont_kanji_cell_at(int ku, int ten) { return (ku - 1) * jfont_kanji_columns + ten - 1; }

static_assert(jfont_kanji_cell(U'\u3000') == jfont_kanji_cell_at(1, 1));  // ideographic space
static_assert(jfont_kanji_cell(U'\u3013') == jfont_kanji_cell_at(2, 14)); // geta
static_assert(jfont_kanji_cell(U'\u4E9C') == jfont_kanji_cell_at(16, 1)); // the first kanji
static_assert(jfont_kanji_cell(U'\u7199') == jfont_kanji_cell_at(84, 6)); // the last
static_assert(jfont_kanji_cell(U'\u2460') == jfont_kanji_cell_at(13, 1)); // circled 1, NEC's
static_assert(jfont_kanji_cell(U'\uFF5E') == jfont_kanji_cell(U'\u301C')); // cp932's wave dash
static_assert(jfont_kanji_cell(U'A') == -1 && jfont_kanji_cell(U'\uFF71') == -1);
static_assert(jfont_kanji_cell(0x10FFFF) == -1 && jfont_kanji_cell(0xFFFFFFFF) == -1);
