// A glyph is a cell of one of a font's two faces: the half-width face of
// ASCII and half-width katakana, and the full-width face of every other
// character.
#pragma once

#include <cstdint>

enum jfont_face_id : std::uint8_t {
    jfont_byte_face, // the byte sheet (jfont01.bmp): ASCII and half-width katakana
    jfont_kanji_face, // the full-width sheet (jfont02.bmp): every other character the font has
    jfont_no_face,    // a glyph that a call has given up: it is not drawn
};

inline constexpr int jfont_faces = 2;
inline constexpr int jfont_cell = 8; // a sheet's glyph: its width, height and advance in pixels

struct jfont_glyph {
    std::uint8_t column, row; // its cell in the face's grid
    jfont_face_id face;
};

// A face's grid of cells, as its glyphs address it.
struct jfont_grid {
    int columns, rows;

    constexpr int cells() const { return columns * rows; }
    constexpr int index(jfont_glyph g) const { return g.row * columns + g.column; }
};
