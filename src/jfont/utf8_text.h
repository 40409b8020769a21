// UTF-8 text's units: each character is one glyph, from the byte sheet for
// ASCII and half-width katakana, from the full-width sheet for the rest, or
// a replacement; a kana and a combining sound mark after it that the
// full-width sheet has as one character are one unit.
#pragma once

#include "glyph.h"
#include "kanji_map.h"
#include "sheet.h"
#include "utf8_decode.h"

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

inline constexpr char32_t jfont_geta = 0x3013; // the replacement, as Japanese type has it
inline constexpr int jfont_geta_cell = jfont_kanji_cell(jfont_geta);
static_assert(jfont_geta_cell >= 0);

constexpr bool jfont_is_sound_mark(char32_t c)
{
    return c - 0x3099 <= 0x309C - 0x3099 || c - 0xFF9E <= 0xFF9F - 0xFF9E;
}

inline jfont_glyph jfont_byte_glyph(unsigned char c)
{
    return {jfont_byte_sheet, jfont_x[c], jfont_y[c]};
}

inline jfont_glyph jfont_kanji_glyph(int cell)
{
    return {jfont_kanji_sheet_id, cell % jfont_kanji_columns * jfont_cell,
            cell / jfont_kanji_columns * jfont_cell};
}

// The replacement: the geta mark of the full-width sheet, or the byte
// sheet's '?' without it.
inline jfont_glyph jfont_replacement_glyph()
{
    return jfont_kanji_sheet ? jfont_kanji_glyph(jfont_geta_cell) : jfont_byte_glyph('?');
}

// Stores in u the unit that character c draws, and says whether the font has
// a glyph of c's own (true also when that glyph's sheet is not loaded); every
// other character, jfont_malformed among them, draws the replacement.
// Inline, so that where only a unit's mark is read (a line policy counting
// units) its glyph is never worked out.
inline bool jfont_utf8_unit(char32_t c, jfont_unit& u)
{
    u.code = c;
    u.mark = jfont_is_sound_mark(c);
    if (c < 0xA0) { // ASCII; the control codes of both ranges draw the blank cell
        u.glyph = jfont_byte_glyph(c >= 0x20 && c < 0x7F ? static_cast<unsigned char>(c) : ' ');
        return true;
    }
    if (c - 0xFF61 <= 0xFF9F - 0xFF61) { // half-width katakana
        u.glyph = jfont_byte_glyph(static_cast<unsigned char>(c - 0xFF61 + 0xA1));
        return true;
    }
    // A combining mark that stands alone draws as its spacing form.
    const int cell = jfont_kanji_cell(c == 0x3099 || c == 0x309A ? c + 2 : c);
    if (cell < 0) {
        u.glyph = jfont_replacement_glyph();
        return false;
    }
    u.glyph = jfont_kanji_sheet ? jfont_kanji_glyph(cell) : jfont_replacement_glyph();
    return true;
}

struct jfont_utf8_decoder {
    const unsigned char* p = nullptr;

    jfont_utf8_decoder() = default;
    explicit jfont_utf8_decoder(const char* text)
        : p(reinterpret_cast<const unsigned char*>(text)) {}

    // The next unit, or false at the terminator.
    bool next(jfont_unit& u)
    {
        if (!*p)
            return false;
        const char32_t c = jfont_decode_utf8(p);
        // A combining mark (E3 82 99 or E3 82 9A) after a kana that the font
        // has composed with it: the two are one character. NOTE: p[1] and
        // p[2] are read only after p[0] and p[1] proved not to be the NUL.
        if (p[0] == 0xE3 && p[1] == 0x82 && (p[2] == 0x99 || p[2] == 0x9A)) {
            const char32_t composed = jfont_compose_kana(c, 0x3000 | p[2]);
            if (composed && jfont_utf8_unit(composed, u)) {
                p += 3;
                return true;
            }
        }
        jfont_utf8_unit(c, u);
        return true;
    }
};
