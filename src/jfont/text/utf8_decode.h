// Reading UTF-8 one character at a time, shared by the conversion to byte
// text and by every function that takes UTF-8.
#pragma once

// What jfont_decode_utf8 gives for an ill-formed sequence.
inline constexpr char32_t jfont_malformed = 0xFFFFFFFF;

// Decodes the character at p and moves p past it. An ill-formed sequence
// gives jfont_malformed once for each of its maximal subparts, as the Unicode
// Standard recommends and browsers count: a byte that can start no character
// (a stray continuation byte, C0, C1, F5-FF) is one, and so is a lead byte
// with as many of the continuation bytes it needs as are in range for it
// (which rules out overlong forms, surrogates and values beyond U+10FFFF).
// NOTE: the terminating NUL is never in range, so it is never passed.
inline char32_t jfont_decode_utf8(const unsigned char*& p)
{
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    // Kana and kanji first: a three-byte lead whose continuation bytes may
    // be any of 80-BF (not E0, not ED), both of them in range.
    // NOTE: p[1] is read only once p[0] proved not to be the NUL.
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && (p[0] & 0xC0) == 0x80 &&
        (p[1] & 0xC0) == 0x80) {
        const char32_t c = char32_t{lead & 0x0Fu} << 12 | (p[0] & 0x3Fu) << 6 | (p[1] & 0x3Fu);
        p += 2;
        return c;
    }
    int more;
    char32_t c;
    unsigned char low = 0x80, high = 0xBF; // the range of the next byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80; // no overlong form
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing beyond U+10FFFF
    } else {
        return jfont_malformed;
    }
    for (; more > 0; --more, low = 0x80, high = 0xBF) {
        if (*p < low || *p > high)
            return jfont_malformed;
        c = c << 6 | (*p++ & 0x3F);
    }
    return c;
}
