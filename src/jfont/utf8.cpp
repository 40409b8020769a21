// UTF-8 to the font's byte text: the map from the CJK punctuation, hiragana
// and katakana blocks to half-width katakana.
#include "jfont.h"
#include "utf8_decode.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr unsigned char replacement = '?';

// ---- The kana map ----------------------------------------------------------

// The full-width form of each half-width code 0xA1-0xDF (its compatibility
// decomposition): punctuation, katakana, and the combining sound marks.
constexpr std::array<char16_t, 63> full_width_of_half = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, // A1-A8
    0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, // A9-B0
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, // B1-B8
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, // B9-C0
    0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, // C1-C8
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, // C9-D0
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, // D1-D8
    0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x3099, 0x309A,         // D9-DF
};

constexpr unsigned char dakuten = 0xDE, handakuten = 0xDF;
constexpr char16_t block_first = 0x3000, block_last = 0x30FF;

// One character's bytes: one or two, or none when it has no half-width form.
struct half_width {
    unsigned char first = 0, second = 0;
};

using block_map = std::array<half_width, block_last - block_first + 1>;

constexpr half_width& at(block_map& map, char16_t code) { return map[code - block_first]; }

constexpr block_map make_block_map()
{
    block_map map{};
    for (int i = 0; i < 63; ++i)
        at(map, full_width_of_half[i]) = {static_cast<unsigned char>(0xA1 + i)};
    // Voiced kana follow their base in the katakana block: one code on for
    // ka-to (half-width 0xB6-0xC4), and one and two on for ha-ho (0xCA-0xCE);
    // vu, va and vo stand apart.
    auto voice = [&map](unsigned char base, int offset, unsigned char mark) {
        at(map, static_cast<char16_t>(full_width_of_half[base - 0xA1] + offset)) = {base, mark};
    };
    for (unsigned char c = 0xB6; c <= 0xC4; ++c)
        voice(c, 1, dakuten);
    for (unsigned char c = 0xCA; c <= 0xCE; ++c) {
        voice(c, 1, dakuten);
        voice(c, 2, handakuten);
    }
    at(map, 0x30F4) = {0xB3, dakuten}; // vu
    at(map, 0x30F7) = {0xDC, dakuten}; // va
    at(map, 0x30FA) = {0xA6, dakuten}; // vo
    at(map, 0x30FF) = {0xBA, 0xC4};    // the digraph koto
    // Hiragana lie 0x60 below their katakana, and are written with them.
    for (char16_t h = 0x3041; h <= 0x3096; ++h)
        at(map, h) = at(map, static_cast<char16_t>(h + 0x60));
    at(map, 0x309F) = {0xD6, 0xD8}; // the digraph yori
    at(map, 0x3000) = {' '};
    at(map, 0x309B) = {dakuten}; // the spacing sound marks
    at(map, 0x309C) = {handakuten};
    return map;
}

constexpr block_map kana = make_block_map();

static_assert(kana[0x30AC - block_first].first == 0xB6 &&
              kana[0x30AC - block_first].second == dakuten); // ga
static_assert(kana[0x3071 - block_first].first == 0xCA &&
              kana[0x3071 - block_first].second == handakuten); // pa
static_assert(kana[0x30C5 - block_first].first == 0xC2); // du after the small tsu
static_assert(kana[0x30F0 - block_first].first == 0); // wi has no half-width form
static_assert(kana[0x30FC - block_first].first == 0xB0);

// The bytes of code point c.
half_width to_half_width(char32_t c)
{
    if (c < 0x80)
        return {static_cast<unsigned char>(c)};
    if (c >= 0xFF61 && c <= 0xFF9F)
        return {static_cast<unsigned char>(c - 0xFF61 + 0xA1)};
    if (c >= 0xFF01 && c <= 0xFF5E)
        return {static_cast<unsigned char>(c - 0xFF01 + 0x21)};
    if (c >= block_first && c <= block_last && kana[c - block_first].first)
        return kana[c - block_first];
    return {replacement};
}

} // namespace

extern "C" size_t sdl_jfont_from_utf8(char* dst, size_t size, const char* utf8)
{
    if (!dst || size == 0)
        return 0;
    std::size_t n = 0;
    if (utf8) {
        for (auto p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
            const char32_t c = jfont_decode_utf8(p);
            const half_width out = c == jfont_malformed ? half_width{replacement} : to_half_width(c);
            const std::size_t length = out.second ? 2 : 1;
            if (length >= size - n) // the terminator needs its byte too
                break;
            dst[n++] = static_cast<char>(out.first);
            if (out.second)
                dst[n++] = static_cast<char>(out.second);
        }
    }
    dst[n] = '\0';
    return n;
}
