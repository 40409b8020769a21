// A glyph is one of a font's faces' glyphs: a cell of a sheet, or a glyph
// of a font file. A font of sheets has two faces, the byte sheet of ASCII
// and half-width katakana and the full-width sheet of every other
// character; a font of files has a face for each file, the first of which
// that has a character drawing it.
#pragma once

#include <cstdint>

inline constexpr int jfont_max_faces = 8; // the files that one font draws from

enum : std::uint8_t {
    jfont_byte_face = 0,     // a font of sheets': jfont01.bmp, ASCII and half-width katakana
    jfont_kanji_face = 1,    // its full-width sheet, jfont02.bmp, every other character it has
    jfont_no_face = 0xFF,    // a glyph that a call has given up: it is not drawn
};

inline constexpr int jfont_cell = 8; // a sheet's cell: its width, height and advance in pixels

// A glyph as a call holds it: which, from which face, in which colour.
// NOTE: four bytes, so that units and placed glyphs copy it as one word.
struct jfont_glyph {
    std::uint16_t index; // in its face: a sheet's cell (row * columns + column), a file's glyph
    std::uint8_t face;   // jfont_no_face for none
    std::uint8_t ink;    // its colour from markup: 0 for none, n for the call's n-th colour
};
static_assert(sizeof(jfont_glyph) == 4);

// A sheet's grid of cells, as its glyphs address it.
struct jfont_grid {
    int columns, rows;

    constexpr int cells() const { return columns * rows; }
    constexpr int column_of(int index) const { return index % columns; }
    constexpr int row_of(int index) const { return index / columns; }
};
