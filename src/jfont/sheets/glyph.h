// A glyph is a cell of one of the two sheets: the byte sheet of ASCII and
// half-width katakana, and the full-width sheet of every other character.
#pragma once

#include <cstdint>

enum jfont_sheet_id : std::uint8_t {
    jfont_byte_sheet,     // jfont01.bmp: ASCII and half-width katakana
    jfont_kanji_sheet_id, // jfont02.bmp: every other character the font has
    jfont_no_sheet,       // a glyph that a call has given up: it is not drawn
};

inline constexpr int jfont_sheets = 2;
inline constexpr int jfont_cell = 8; // a glyph's width, height and advance, in sheet pixels

struct jfont_glyph {
    std::uint8_t column, row; // its cell in the sheet's grid
    jfont_sheet_id sheet;
};

// A sheet's grid of cells, as its glyphs address it.
struct jfont_grid {
    int columns, rows;
};
