// Byte texts written readably: a UTF-8 literal of ASCII and half-width
// katakana (U+FF61-U+FF9F), turned at compile time into the font's single-byte
// text (0xA1-0xDF for the kana). Any other character does not compile.
#pragma once

#include <array>
#include <cstddef>

template <std::size_t N>
struct byte_text {
    std::array<char, N> bytes{}; // NUL-terminated; never longer than its UTF-8
    std::size_t size = 0;

    constexpr const char* c_str() const { return bytes.data(); }
};

template <std::size_t N>
consteval byte_text<N> to_byte_text(const char8_t (&utf8)[N])
{
    byte_text<N> out;
    for (std::size_t i = 0; i + 1 < N;) {
        const unsigned lead = utf8[i];
        unsigned byte = 0;
        if (lead < 0x80) {
            byte = lead;
            i += 1;
        } else if (lead == 0xEF && i + 3 < N) {
            const unsigned code = 0xF000 | (utf8[i + 1] & 0x3Fu) << 6 | (utf8[i + 2] & 0x3Fu);
            if (code < 0xFF61 || code > 0xFF9F)
                throw "only ASCII and half-width katakana have a byte";
            byte = code - 0xFF61 + 0xA1;
            i += 3;
        } else {
            throw "only ASCII and half-width katakana have a byte";
        }
        out.bytes[out.size++] = static_cast<char>(byte);
    }
    return out;
}

static_assert(to_byte_text(u8"A\uFF71\uFF9F").size == 3);
static_assert(to_byte_text(u8"\uFF71\uFF9F").bytes[1] == static_cast<char>(0xDF));
