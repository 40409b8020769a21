// What the layout hands to drawing: a glyph is a cell of a sheet, and a unit
// is one glyph of text with what line breaking needs to know of it.
#pragma once

#include "glyph_map.h"

// The sheets that glyphs come from.
enum jfont_sheet_id : unsigned char {
    jfont_byte_sheet,     // jfont_sheet: ASCII and half-width katakana
    jfont_kanji_sheet_id, // jfont_kanji_sheet: every other character the font has
};

// The top-left corner of an 8 x 8 cell in a sheet, in the sheet's pixels.
struct jfont_glyph {
    jfont_sheet_id sheet;
    int x, y;
};

// One unit of text: one glyph, one cell and one advance.
struct jfont_unit {
    jfont_glyph glyph;
    char32_t code; // the character (a byte text's byte), for line breaking
    bool mark;     // a sound mark, which stays on the line of the unit before it
};

// The byte text's units: each byte is one, through the glyph map.
struct jfont_byte_decoder {
    const unsigned char* p = nullptr;

    jfont_byte_decoder() = default;
    explicit jfont_byte_decoder(const char* text)
        : p(reinterpret_cast<const unsigned char*>(text)) {}

    // The next unit, or false at the terminator.
    bool next(jfont_unit& u)
    {
        const unsigned char c = *p;
        if (!c)
            return false;
        ++p;
        u = {{jfont_byte_sheet, jfont_x[c], jfont_y[c]}, c, c == 0xDE || c == 0xDF};
        return true;
    }
};
