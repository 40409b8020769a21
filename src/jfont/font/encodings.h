// The character sets of BDF and PCF fonts, as their CHARSET_REGISTRY and
// CHARSET_ENCODING properties name them in X11's way, and the Unicode
// character of a glyph's code in each: Unicode itself, Latin-1, JIS X 0201,
// JIS X 0208 and the two planes of JIS X 0213. The JIS tables are generated
// from Python's codecs by tools/make_jis_tables.py.
#pragma once

#include <cstdint>

enum class jfont_charset : std::uint8_t {
    unknown,
    iso10646,        // ISO10646-1: codes are Unicode's
    iso8859_1,       // ISO8859-1: Latin-1, Unicode's first 256
    jisx0201,        // JISX0201.1976-0: ASCII with a yen and an overline, and half-width katakana
    jisx0208,        // JISX0208.1978-0, .1983-0, .1990-0: row << 8 | column, 0x2121 to 0x7E7E
    jisx0213_2000_1, // JISX0213.2000-1: plane 1, codes as JIS X 0208's
    jisx0213_2004_1, // JISX0213.2004-1: the same, with the 10 characters of 2004
    jisx0213_2,      // JISX0213.2000-2 and .2004-2: plane 2
};

// The character set that registry and encoding name, matched without
// regard to case (JISX0208.1983 and jisx0208.1983 alike); unknown for any
// other. A font that names neither (both null or empty) is taken as
// Unicode.
jfont_charset jfont_charset_of(const char* registry, const char* encoding);

inline constexpr char32_t jfont_no_character = 0xFFFFFFFF;

// The Unicode character of code in the set, or jfont_no_character where the
// set has none there (or only a pair of code points, as a few kana with a
// combining mark in JIS X 0213 are). Never a surrogate, nor one beyond
// U+10FFFF.
char32_t jfont_unicode_of(jfont_charset set, std::uint32_t code);
