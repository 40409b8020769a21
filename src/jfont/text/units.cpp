// Decoding formatted text into units: bytes through the glyph map, UTF-8
// through the decoder and the font's maps: the sheets', or its files'.
#include "text/units.h"
#include "font/glyph_map.h"
#include "font/kanji_map.h"
#include "text/utf8_decode.h"

#include <array>

namespace {

constexpr char32_t geta = 0x3013; // the replacement, as Japanese type has it
constexpr int geta_cell = jfont_kanji_cell(geta);
static_assert(geta_cell >= 0);

constexpr jfont_glyph kanji_glyph(int cell) { return {std::uint16_t(cell), jfont_kanji_face, 0}; }

// How a font of sheets draws characters: through the sheets' own maps.
struct sheet_finder {
    bool kanji_sheet; // the full-width sheet is loaded

    // The replacement: the geta mark of the full-width sheet, or the byte
    // sheet's '?' without it.
    jfont_glyph replacement() const { return kanji_sheet ? kanji_glyph(geta_cell) : jfont_byte_glyphs['?']; }

    // Stores in u the unit that character c draws, and says whether the
    // font has a glyph of c's own (true also when that glyph's sheet is not
    // loaded); every other character, jfont_malformed among them, draws the
    // replacement.
    bool unit_of(char32_t c, jfont_unit& u) const
    {
        u.code = c;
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
            u.glyph = replacement();
            return false;
        }
        u.glyph = kanji_sheet ? kanji_glyph(cell) : replacement();
        return true;
    }
};

// Where the code points that text decoded from Japanese encodings holds
// differ from those a font of the other convention has: code page 932's
// against JIS's, and backslash and tilde against the yen sign and overline
// of JIS X 0201, which a file of it draws in their place.
constexpr char32_t alias_of(char32_t c)
{
    switch (c) {
    case 0xFF5E: return 0x301C; // wave dash
    case 0x301C: return 0xFF5E;
    case 0xFF0D: return 0x2212; // minus
    case 0x2212: return 0xFF0D;
    case 0x2225: return 0x2016; // double vertical line
    case 0x2016: return 0x2225;
    case 0xFFE0: return 0x00A2; // cent, pound, not
    case 0x00A2: return 0xFFE0;
    case 0xFFE1: return 0x00A3;
    case 0x00A3: return 0xFFE1;
    case 0xFFE2: return 0x00AC;
    case 0x00AC: return 0xFFE2;
    case 0x2014: return 0x2015; // the dash
    case 0x2015: return 0x2014;
    case 0x005C: return 0x00A5;
    case 0x007E: return 0x203E;
    }
    return 0;
}

// How a font of files draws characters: from the first file that has one.
struct file_finder {
    const jfont_source& source;
    jfont_glyph missing; // the replacement

    explicit file_finder(const jfont_source& s) : source(s), missing{0, jfont_no_face, 0}
    {
        for (char32_t c : {char32_t{geta}, char32_t{0xFFFD}, char32_t{'?'}, char32_t{' '}})
            if (find(c, missing))
                break;
    }

    bool find(char32_t c, jfont_glyph& g) const
    {
        for (int f = 0; f < source.count; ++f)
            if (const int i = source.faces[std::size_t(f)].file.glyph_of(c); i >= 0) {
                g = {std::uint16_t(i), std::uint8_t(f), 0};
                return true;
            }
        return false;
    }

    bool unit_of(char32_t c, jfont_unit& u) const
    {
        u.code = c;
        // Control codes draw a space, as a sheet's blank cell.
        const char32_t drawn = c < 0x20 || (c >= 0x7F && c < 0xA0) ? char32_t{' '}
                             : c == 0x3099 || c == 0x309A ? c + 2 // a combining mark alone: its spacing form
                                                          : c;
        if (find(drawn, u.glyph))
            return true;
        if (const char32_t other = alias_of(drawn); other && find(other, u.glyph))
            return true;
        u.glyph = missing;
        return false;
    }
};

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
        units[c] = {code, jfont_byte_glyphs[c]};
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
// text without markup pays nothing for it, and a font of sheets nothing for
// files.
template <bool Markup, typename Finder>
int decode_utf8(const char* text, const Finder& finder, jfont_unit* units, jfont_markup* markup)
{
    int n = 0;
    for (auto p = reinterpret_cast<const unsigned char*>(text); *p;) {
        if constexpr (Markup) {
            if (*p == '{') {
                const jfont_markup_read read = jfont_read_markup(p, *markup);
                if (read == jfont_markup_read::tag)
                    continue;
                if (read == jfont_markup_read::brace) {
                    finder.unit_of('{', units[n]);
                    units[n++].glyph.ink = markup->ink() & 0x7F;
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
            if (composed && finder.unit_of(composed, u)) {
                p += 3;
                if constexpr (Markup)
                    u.glyph.ink = markup->ink() & 0x7F;
                continue;
            }
        }
        finder.unit_of(c, u);
        if constexpr (Markup)
            u.glyph.ink = markup->ink() & 0x7F;
    }
    return n;
}

template <typename Finder>
int decode_with(const char* text, const Finder& finder, jfont_unit* units, jfont_inks* inks)
{
    if (!inks)
        return decode_utf8<false>(text, finder, units, nullptr);
    jfont_markup markup{inks};
    return decode_utf8<true>(text, finder, units, &markup);
}

} // namespace

int jfont_decode_utf8(const char* text, const jfont_source& source, jfont_unit* units, jfont_inks* inks)
{
    if (source.sheets)
        return decode_with(text, sheet_finder{source.faces[jfont_kanji_face].present()}, units, inks);
    return decode_with(text, file_finder(source), units, inks);
}
