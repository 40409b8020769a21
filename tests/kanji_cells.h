// What the full-width sheet's tests share: the cells that tests/kanji_cases.py
// derives at build time from Python's codecs and the font's character map,
// and the ink of a cell of the sheet as SDL loads it (8 bits a pixel).
#pragma once

#include "kanji_cases.h"
#include "font/kanji_map.h"

#include <SDL.h>

#include <cstdio>
#include <map>
#include <string>

namespace kanji {

inline std::string hex(char32_t c)
{
    char b[16];
    std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(c));
    return b;
}

// The characters that code page 932 reads at a JIS cell as other code
// points than JIS does, and the one other converters give for ku 1 ten 29:
// typed by users as often as the JIS ones, and drawn with their glyph.
inline const std::map<char32_t, char32_t> variants = {
    {0xFF5E, 0x301C}, // fullwidth tilde, wave dash
    {0xFF0D, 0x2212}, // fullwidth hyphen-minus, minus sign
    {0x2225, 0x2016}, // parallel to, double vertical line
    {0xFFE0, 0x00A2}, // fullwidth cent sign, cent sign
    {0xFFE1, 0x00A3}, // fullwidth pound sign, pound sign
    {0xFFE2, 0x00AC}, // fullwidth not sign, not sign
    {0x2014, 0x2015}, // em dash, horizontal bar
};

// Every code point that owns a cell: JIS X 0208 and the font's extras.
inline std::map<char32_t, int> owners()
{
    std::map<char32_t, int> all;
    for (const kanji_case& c : kanji_jis_cases)
        all[c.code] = c.cell;
    for (const kanji_case& c : kanji_extra_cases)
        all[c.code] = c.cell;
    return all;
}

// Whether pixel (x, y) of the sheet's cell is inked (not index 0).
inline bool sheet_ink(const SDL_Surface* sheet, int cell, int x, int y)
{
    const int sx = cell % jfont_kanji_columns * 8 + x, sy = cell / jfont_kanji_columns * 8 + y;
    return static_cast<const Uint8*>(sheet->pixels)[sy * sheet->pitch + sx] != 0;
}

} // namespace kanji
