// Codes to Unicode for the character sets of BDF and PCF fonts. The JIS
// sets' codes are 94 x 94 cells, a row in the high byte and a column in the
// low one, each 0x21 to 0x7E; JIS X 0213's plane 1 is JIS X 0208 with the
// cells it adds or changes listed apart, and its plane 2 a list.
#include "font/encodings.h"

#include "font/jis_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr int jis_side = 94;
constexpr std::uint32_t code_mask = (std::uint32_t{1} << jfont_jis_code_bits) - 1;

// Names the character sets by, as X11 writes them.
struct named_set {
    const char* registry;
    const char* encoding;
    jfont_charset set;
};
constexpr std::array<named_set, 10> names = {{
    {"ISO10646", "1", jfont_charset::iso10646},
    {"ISO8859", "1", jfont_charset::iso8859_1},
    {"JISX0201.1976", "0", jfont_charset::jisx0201},
    {"JISX0208.1978", "0", jfont_charset::jisx0208},
    {"JISX0208.1983", "0", jfont_charset::jisx0208},
    {"JISX0208.1990", "0", jfont_charset::jisx0208},
    {"JISX0213.2000", "1", jfont_charset::jisx0213_2000_1},
    {"JISX0213.2004", "1", jfont_charset::jisx0213_2004_1},
    {"JISX0213.2000", "2", jfont_charset::jisx0213_2},
    {"JISX0213.2004", "2", jfont_charset::jisx0213_2},
}};

constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool same_name(const char* name, const char* upper_case)
{
    for (; *name && *upper_case; ++name, ++upper_case)
        if (upper(*name) != *upper_case)
            return false;
    return *name == *upper_case;
}

bool empty(const char* s) { return !s || !*s; }

// The cell of a JIS code, or -1 for a code outside the 94 x 94.
constexpr int cell_of(std::uint32_t code)
{
    const std::uint32_t row = code >> 8, column = code & 0xFF;
    if (row < 0x21 || row > 0x7E || column < 0x21 || column > 0x7E)
        return -1;
    return int(row - 0x21) * jis_side + int(column - 0x21);
}

// A listed cell's entry (cell << bits | character), or -1.
// NOTE: a value, not a pointer into the list: GCC's sanitizers keep it from
// comparing such a pointer in a constant expression, as the checks below do.
// Nor a std::optional, whose members a Windows static library would define
// as its own global names.
template <std::size_t n>
constexpr std::int64_t listed(const std::array<std::uint32_t, n>& list, int cell)
{
    const std::uint32_t key = std::uint32_t(cell) << jfont_jis_code_bits;
    const auto at = std::lower_bound(list.begin(), list.end(), key);
    return at != list.end() && *at >> jfont_jis_code_bits == std::uint32_t(cell) ? std::int64_t{*at} : -1;
}

constexpr char32_t or_none(std::uint32_t c) { return c ? char32_t(c) : jfont_no_character; }

constexpr char32_t plane1(int cell, bool edition_2004)
{
    if (!edition_2004 && std::binary_search(jfont_jisx0213_2004_cells.begin(),
                                            jfont_jisx0213_2004_cells.end(), std::uint16_t(cell)))
        return jfont_no_character;
    if (const std::int64_t entry = listed(jfont_jisx0213_plane1, cell); entry >= 0)
        return or_none(std::uint32_t(entry) & code_mask);
    return or_none(jfont_jisx0208[std::size_t(cell)]);
}

constexpr char32_t plane2(int cell)
{
    const std::int64_t entry = listed(jfont_jisx0213_plane2, cell);
    return entry >= 0 ? char32_t(std::uint32_t(entry) & code_mask) : jfont_no_character;
}

constexpr char32_t jisx0201(std::uint32_t code)
{
    if (code == 0x5C)
        return 0xA5; // YEN SIGN
    if (code == 0x7E)
        return 0x203E; // OVERLINE
    if (code >= 0x20 && code <= 0x7E)
        return code;
    if (code >= 0xA1 && code <= 0xDF)
        return 0xFF61 + (code - 0xA1); // half-width katakana
    return jfont_no_character;
}

constexpr char32_t unicode_of(jfont_charset set, std::uint32_t code)
{
    switch (set) {
    case jfont_charset::iso10646:
        return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) ? code : jfont_no_character;
    case jfont_charset::iso8859_1: return code < 0x100 ? code : jfont_no_character;
    case jfont_charset::jisx0201: return jisx0201(code);
    case jfont_charset::unknown: return jfont_no_character;
    default: break;
    }
    const int cell = cell_of(code);
    if (cell < 0)
        return jfont_no_character;
    switch (set) {
    case jfont_charset::jisx0208: return or_none(jfont_jisx0208[std::size_t(cell)]);
    case jfont_charset::jisx0213_2000_1: return plane1(cell, false);
    case jfont_charset::jisx0213_2004_1: return plane1(cell, true);
    default: return plane2(cell);
    }
}

// A few cells that every edition of the tables must hold.
static_assert(unicode_of(jfont_charset::jisx0208, 0x2121) == 0x3000); // ideographic space
static_assert(unicode_of(jfont_charset::jisx0208, 0x3021) == 0x4E9C); // the first kanji
static_assert(unicode_of(jfont_charset::jisx0208, 0x7426) == 0x7199); // the last
static_assert(unicode_of(jfont_charset::jisx0208, 0x7427) == jfont_no_character);
static_assert(unicode_of(jfont_charset::jisx0213_2004_1, 0x7426) == 0x7199);
static_assert(unicode_of(jfont_charset::jisx0213_2004_1, 0x2E21) == 0x4FF1);  // 1-14-1, of 2004
static_assert(unicode_of(jfont_charset::jisx0213_2000_1, 0x2E21) == jfont_no_character);
static_assert(unicode_of(jfont_charset::jisx0213_2004_1, 0x2477) == jfont_no_character); // a kana and a mark
static_assert(unicode_of(jfont_charset::jisx0213_2, 0x2121) == 0x20089);
static_assert(unicode_of(jfont_charset::jisx0213_2, 0x2221) == jfont_no_character); // JIS X 0212's row
static_assert(unicode_of(jfont_charset::jisx0201, 0x5C) == 0xA5 && unicode_of(jfont_charset::jisx0201, 0xDF) == 0xFF9F);

} // namespace

jfont_charset jfont_charset_of(const char* registry, const char* encoding)
{
    if (empty(registry) && empty(encoding))
        return jfont_charset::iso10646;
    if (empty(registry) || empty(encoding))
        return jfont_charset::unknown;
    for (const named_set& n : names)
        if (same_name(registry, n.registry) && same_name(encoding, n.encoding))
            return n.set;
    return jfont_charset::unknown;
}

char32_t jfont_unicode_of(jfont_charset set, std::uint32_t code) { return unicode_of(set, code); }
