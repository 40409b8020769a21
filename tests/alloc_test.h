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

// The shipped sheets loaded, a 320 x 240 display surface to draw on; a font
// of the same sheets for the core API, and where the tests have Debian's
// pixel fonts, a font of Shinonome's 16-pixel files, glyphs 8 and 16 pixels
// wide.
class NoAllocation : public ::testing::TestWithParam<AllocationCase> {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static inline SDL_Surface* surface = nullptr;

public:
    static inline sdl_jfont_font* sheets_font = nullptr;
    static inline sdl_jfont_font* file_font = nullptr;
};

// Kanji, kana, ASCII, half-width kana, marks composed and alone, a variant,
// a character the font lacks and malformed bytes.
inline const std::string utf8_mix =
    "漢字とかな、ASCII とｶﾀｶﾅ。か\u3099\u309Aゞ～😀\x80\xE3\x81 ①㋿";

// A dialogue line for boxes: kinsoku, marks, a line feed, Western words.
inline const char* const dialogue = "「こんにちは。」ｶﾞｯﾃﾝ! A word, and\nanother line ーー々、ゃ";
inline constexpr SDL_Rect box{8, 8, 200, 100};

// The dialogue in a box of the core API, in colour markup, broken between
// phrases, at a scale with an effect.
inline const char* const marked_dialogue =
    "{color=#FFD800}村の長老{/color}は言った。「こんにちは。」ｶﾞｯﾃﾝ! A word, and\nanother line ーー々、ゃ";
inline sdl_jfont_style dialogue_style(int scale, int effect)
{
    sdl_jfont_style style{};
    style.scale = scale, style.effect = effect, style.effect_color = {250, 10, 10, 0};
    style.flags = JFONT_MARKUP | JFONT_WRAP_PHRASES | JFONT_ALIGN_CENTER;
    return style;
}
inline constexpr sdl_jfont_box dialogue_box{8, 8, 300, 220, 0, 0, 0};

inline std::string case_name(const ::testing::TestParamInfo<AllocationCase>& info)
{
    return info.param.name;
}

} // namespace test
