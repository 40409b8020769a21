// The demo screen's texts, as the font's byte text.
// Shared with the tests so that they check the screen against these bytes.
#pragma once

#include "byte_text.h"

#include <cstddef>

// Every glyph the font offers: ASCII punctuation, digits and letters, then
// the katakana in the order of the kana table, the small kana, punctuation
// and the two sound marks.
inline constexpr auto demo_char_list = to_byte_text(
    u8"!\"#$%&'()-=^~\\|0123456789@`;+:*[]{}_,./<>"
    u8"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    u8"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｧｨｩｪｫｬｭｮｯ､｡｢｣･ﾞﾟ");

// "sdl_jfont_mprint shows a string with line breaks; the position is given
// in dots and the break as a number of characters across."
inline constexpr auto demo_text_a = to_byte_text(
    u8"'sdl_jfont_mprint'ﾊ､ﾓｼﾞﾚﾂｦｶｲｷﾞｮｳﾂｷﾃﾞﾋｮｳｼﾞｼﾏｽ｡ｻﾞﾋｮｳﾊﾄﾞｯﾄﾀﾝｲﾃﾞｼﾃｲ､ｶｲｷﾞｮｳﾊﾖｺﾉﾓｼﾞｽｳﾃﾞｼﾃｲｼﾏｽ｡");

// "sdl_jfont_print shows text without line breaks. Both take the same
// formats as printf. Give every character in half-width form."
inline constexpr auto demo_text_b = to_byte_text(
    u8"'sdl_jfont_print'ﾊ､ｶｲｷﾞｮｳﾅｼﾃﾞﾋｮｳｼﾞｼﾏｽ｡ｲｽﾞﾚﾓ'printf'ﾄﾄﾞｳﾖｳﾉﾌｫｰﾏｯﾄｶﾞｼﾃｲﾃﾞｷﾏｽ｡ﾓｼﾞﾊｽﾍﾞﾃﾊﾝｶｸﾃﾞｼﾃｲｼﾃｸﾀﾞｻｲ｡");

inline constexpr auto demo_credit = to_byte_text(u8"The jfont demo by the jfont authors");

inline constexpr char demo_score_format[] = "SCORE %d";

static_assert(demo_char_list.size == 155);
static_assert(demo_text_a.size == 88);
static_assert(demo_text_b.size == 100);
static_assert(demo_credit.size == 35);

template <std::size_t N>
consteval bool has_conversion(const byte_text<N>& text)
{
    for (std::size_t i = 0; i < text.size; ++i)
        if (text.bytes[i] == '%')
            return true;
    return false;
}

// NOTE: Texts A and B and the credit are passed to the print functions as
// the format itself, so none may hold a '%'. The character list does (its
// "%&"), which is why it goes in as the argument of "%s".
static_assert(has_conversion(demo_char_list));
static_assert(!has_conversion(demo_text_a) && !has_conversion(demo_text_b) &&
              !has_conversion(demo_credit));

