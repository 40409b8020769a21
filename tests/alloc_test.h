// The allocation test's cases: one drawing call each, made again and again
// on one surface. alloc_test.cpp counts the allocations and holds the
// library's cases; the demo's (SDL 1.2) and the renderer's (SDL2, SDL3) are in
// files of their own, built with the SDL they need.
#pragma once

#include "jfont.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace test {

// One drawing call, made on the same surface with the shipped sheets, at a
// scale and with an effect set before the first draw.
struct AllocationCase {
    const char* name;
    void (*draw)(SDL_Surface*);
    int scale = 1;
    int effect = JFONT_EFFECT_NONE;
};

inline void PrintTo(const AllocationCase& c, std::ostream* os) { *os << c.name; }

// The shipped sheets loaded, a 320 x 240 display surface to draw on.
class NoAllocation : public ::testing::TestWithParam<AllocationCase> {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static inline SDL_Surface* surface = nullptr;
};

// Kanji, kana, ASCII, half-width kana, marks composed and alone, a variant,
// a character the font lacks and malformed bytes.
inline const std::string utf8_mix =
    "漢字とかな、ASCII とｶﾀｶﾅ。か\u3099\u309Aゞ～😀\x80\xE3\x81 ①㋿";

// A dialogue line for boxes: kinsoku, marks, a line feed, Western words.
inline const char* const dialogue = "「こんにちは。」ｶﾞｯﾃﾝ! A word, and\nanother line ーー々、ゃ";
inline constexpr SDL_Rect box{8, 8, 200, 100};

inline std::string case_name(const ::testing::TestParamInfo<AllocationCase>& info)
{
    return info.param.name;
}

} // namespace test
