// Decoding formatted text into units: bytes through the glyph map, UTF-8
// through the decoder and the full-width sheet's map.
#include "text/units.h"
#include "font/glyph_map.h"
#include "font/kanji_map.h"
#include "text/utf8_decode.h"

#include <array>

namespace {

constexpr char32_t geta = 0x3013; // the replacement, as Japanese type has it
constexpr int geta_cell = jfont_kanji_cell(geta);
static_assert(geta_cell >= 0);

constexpr jfont_glyph kanji_glyph(int cell)
{
    return {static_cast<std::uint8_t>(cell % jfont_kanji_columns),
            static_cast<std::uint8_t>(cell / jfont_kanji_columns), jfont_kanji_face};
}

// The replacement: the geta mark of the full-width sheet, or the byte
// sheet's '?' without it.
jfont_glyph replacement(bool kanji_sheet)
{
    return kanji_sheet ? kanji_glyph(geta_cell) : jfont_byte_glyphs['?'];
}

// Stores in u the unit that character c draws, and says whether the font
// has a glyph of c's own (true also when that glyph's sheet is not loaded);
// every other character, jfont_malformed among them, draws the replacement.
inline bool unit_of(char32_t c, bool kanji_sheet, jfont_unit& u)
{
    u.code = c;
    u.ink = 0;
    if (c < 0xA0) { // ASCII; the control codes of both ranges draw the blank cell
        u.glyph = jfont_byte_glyphs[c >= 0x20 && c < 0x7F ? c : ' '];
        return true;
    }
    if (c - 0xFF61 <= 0xFF9F - 0xFF61) { // half-width katakana
        u.glyph = jfont_byte_glyphs[c - 0xFF61 + 0xA1];
        return true;
    }
    // A combining mark that stands alone draws as its spacing form.
    const int cell = jfont_kanji_cell(c == 0x3099 || c == 0x309A ? c + 2 : c);
    if (cell < 0) {
        u.glyph = replacement(kanji_sheet);
        return false;
    }
    u.glyph = kanji_sheet ? kanji_glyph(cell) : replacement(false);
    return true;
}

} // namespace

namespace {

// Every byte's unit, so that decoding a byte is one copy. The half-width
// katakana bytes A1-DF are their characters U+FF61-U+FF9F, sound marks
// (DE, DF) among them.
constexpr std::array<jfont_unit, 256> make_byte_units()
{
    std::array<jfont_unit, 256> units{};
    for (int c = 0; c < 256; ++c) {
        const char32_t code = c >= 0xA1 && c <= 0xDF ? char32_t(0xFF61 + c - 0xA1) : char32_t(c);
        units[c] = {code, jfont_byte_glyphs[c], 0};
    }
    return units;
}


constexpr std::array<jfont_unit, 256> byte_units = make_byte_units();
static_assert(jfont_is_sound_mark(byte_units[0xDE].code) && jfont_is_sound_mark(byte_units[0xDF].code));
static_assert(!jfont_is_sound_mark(byte_units[0xDD].code) && !jfont_is_sound_mark(byte_units[0xE0].code));

} // namespace

int jfont_decode_bytes(const char* text, jfont_unit* units)
{
    int n = 0;
    for (auto p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        units[n++] = byte_units[*p];
    return n;
}

namespace {

// Decodes UTF-8 text, and with markup its tags. As a template, so that the
// text without markup pays nothing for it.
template <bool Markup>
int decode_utf8(const char* text, bool kanji_sheet, jfont_unit* units, jfont_markup* markup)
{
    int n = 0;
    for (auto p = reinterpret_cast<const unsigned char*>(text); *p;) {
        if constexpr (Markup) {
            if (*p == '{') {
                const jfont_markup_read read = jfont_read_markup(p, *markup);
                if (read == jfont_markup_read::tag)
                    continue;
                if (read == jfont_markup_read::brace) {
                    unit_of('{', kanji_sheet, units[n]);
                    units[n++].ink = markup->ink() & 0x7F;
                    continue;
                }
            }
        }
        const char32_t c = jfont_decode_utf8(p);
        jfont_unit& u = units[n++];
        // A combining mark (E3 82 99 or E3 82 9A) after a kana that the font
        // has composed with it: the two are one character. NOTE: p[1] and
        // p[2] are read only after p[0] and p[1] proved not to be the NUL.
        if (p[0] == 0xE3 && p[1] == 0x82 && (p[2] == 0x99 || p[2] == 0x9A)) {
            const char32_t composed = jfont_compose_kana(c, 0x3000 | p[2]);
            if (composed && unit_of(composed, kanji_sheet, u)) {
                p += 3;
                if constexpr (Markup)
                    u.ink = markup->ink() & 0x7F;
                continue;
            }
        }
        unit_of(c, kanji_sheet, u);
        if constexpr (Markup)
            u.ink = markup->ink() & 0x7F;
    }
    return n;
}

} // namespace

int jfont_decode_utf8(const char* text, bool kanji_sheet, jfont_unit* units, jfont_inks* inks)
{
    if (!inks)
        return decode_utf8<false>(text, kanji_sheet, units, nullptr);
    jfont_markup markup{inks};
    return decode_utf8<true>(text, kanji_sheet, units, &markup);
}
