// Decoding a call's formatted text, once, into units: each unit is one
// glyph, one cell and one advance. Byte text is a unit a byte, through the
// glyph map of a font of sheets. UTF-8 text is a unit a character: in a font
// of sheets, ASCII and half-width katakana from the byte sheet, every other
// character the font has from the full-width sheet as itself; in a font of
// files, from the first file that has it; the rest a replacement. A kana and
// the combining sound mark after it that the font has as one character are
// one. With markup, tags take no unit and every unit carries its ink.
#pragma once

#include "font/glyph.h"
#include "font/source.h"
#include "text/format.h"
#include "text/markup.h"

#include <cstdint>

struct jfont_unit {
    char32_t code; // the character (a byte's half-width katakana as Unicode's), for line breaking
    jfont_glyph glyph; // with its ink from markup (jfont_inks), 0 for none
};
static_assert(sizeof(jfont_unit) == 8, "a unit is copied a word at a time");

// At most one unit a byte of the formatted text.
inline constexpr int jfont_max_units = jfont_buffer_size - 1;

// Decodes the byte text into units, and gives their number.
int jfont_decode_bytes(const char* text, jfont_unit* units);

// Decodes the UTF-8 text into units for the font of source, and gives
// their number. In a font of sheets, full-width characters and the
// replacement (the geta mark) come from the full-width sheet when it is
// loaded, else as the byte sheet's '?'; in a font of files, the replacement
// is the first of the geta mark, U+FFFD, '?' and the space that a file has.
// With inks, markup is read into it (text/markup.h); without, braces are
// text.
int jfont_decode_utf8(const char* text, const jfont_source& source, jfont_unit* units,
                      jfont_inks* inks = nullptr);

// The precomposed kana of base followed by the combining sound mark (U+3099
// voiced, U+309A semi-voiced), or 0 when Unicode composes none.
constexpr char32_t jfont_compose_kana(char32_t base, char32_t mark)
{
    auto voiced_plus_one = [](char32_t h) { // ka-ko, sa-so, ta-to, ha-ho in hiragana
        return (h >= 0x304B && h <= 0x3062 && h % 2 == 1) || (h >= 0x3064 && h <= 0x3069 && h % 2 == 0) ||
               (h >= 0x306F && h <= 0x307D && (h - 0x306F) % 3 == 0);
    };
    const bool katakana = base >= 0x30A1 && base <= 0x30FE;
    const char32_t h = katakana ? base - 0x60 : base; // as hiragana, where it has one
    if (mark == 0x3099) {
        if (base >= 0x3041 && base <= 0x30FE && voiced_plus_one(h) && (katakana || base < 0x3097))
            return base + 1;
        switch (base) {
        case 0x3046: return 0x3094; // u -> vu
        case 0x309D: return 0x309E; // the iteration marks
        case 0x30FD: return 0x30FE;
        case 0x30A6: return 0x30F4; // U -> VU
        case 0x30EF: case 0x30F0: case 0x30F1: case 0x30F2: return base + 8; // WA WI WE WO
        }
    } else if (mark == 0x309A && h >= 0x306F && h <= 0x307D && (h - 0x306F) % 3 == 0 &&
               (katakana || base < 0x3097)) {
        return base + 2;
    }
    return 0;
}

static_assert(jfont_compose_kana(0x304B, 0x3099) == 0x304C); // ka -> ga
static_assert(jfont_compose_kana(0x30C4, 0x3099) == 0x30C5); // TSU -> DU
static_assert(jfont_compose_kana(0x3063, 0x3099) == 0);      // small tsu has none
static_assert(jfont_compose_kana(0x30DB, 0x309A) == 0x30DD); // HO -> PO
static_assert(jfont_compose_kana(0x304B, 0x309A) == 0);      // ka has no semi-voiced form

// Whether c is a sound mark, which stays on the line of the unit before it.
constexpr bool jfont_is_sound_mark(char32_t c)
{
    return c - 0x3099 <= 0x309C - 0x3099 || c - 0xFF9E <= 0xFF9F - 0xFF9E;
}
