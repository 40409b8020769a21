// Measuring against drawing: for each case the size that the measuring
// functions give must be the bounding box of what the print functions draw
// for the same text, on a fixture sheet whose every cell has ink on all four
// of its edges (so a glyph's box is its whole cell).
#include "jfont.h"
#include "support/surfaces.h"
#include "../src/app/byte_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// A rectangle in pixels with its top left corner at (x, y). The default is the empty box, which
// drawn_box returns when it finds no ink.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
};

// GoogleTest finds this by the argument's type and prints a failed comparison in words; without it
// the message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << b.w << " x " << b.h << " at (" << b.x << ", " << b.y << ")";
}

// The box around every pixel that is not navy; 0 x 0 at (0, 0) when none is.
Box drawn_box(SDL_Surface* s)
{
    // The limits start inverted, so the first inked pixel sets all four, and right stays at -1
    // when there is none.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    // The top byte of a pixel is masked off, so only its colour decides whether it is ink.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((test::pixel(s, x, y) & 0xFFFFFF) != test::navy) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

class Measure : public ::testing::Test {
protected:
    // The surface stays in memory after loading, because one test reads its pixels and another
    // saves it again to reload the font.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        sheet = test::make_fixture_sheet(true);
        ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(sheet, "measure8.bmp").c_str()), 0)
            << SDL_GetError();
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_quit();
        test::free_surface(sheet);
        SDL_Quit();
    }
    static inline SDL_Surface* sheet = nullptr;
};

// The codes run from 0x21 to 0x7A and start again, so the text has no space, control code or
// voicing mark to upset the count of cells.
std::string repeat_codes(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>(0x21 + i % 90);
    return s;
}

// Kept as separate strings because a hex escape takes in every hex digit after it: "\xDE" written
// directly before "DE" would be one escape.
const std::string dakuten = "\xDE", handakuten = "\xDF";
constexpr auto text_a = to_byte_text(
    u8"'sdl_jfont_mprint'ﾊ､ﾓｼﾞﾚﾂｦｶｲｷﾞｮｳﾂｷﾃﾞﾋｮｳｼﾞｼﾏｽ｡ｻﾞﾋｮｳﾊﾄﾞｯﾄﾀﾝｲﾃﾞｼﾃｲ､ｶｲｷﾞｮｳﾊﾖｺﾉﾓｼﾞｽｳﾃﾞｼﾃｲｼﾏｽ｡");

TEST_F(Measure, FixtureCellsHaveInkOnEveryEdge)
{
    for (int cell = 0; cell < 240; ++cell) {
        // The sheet has 40 cells to a row, so cell 41 is at (8, 8).
        const int cx = cell % 40 * 8, cy = cell / 40 * 8;
        bool top = false, bottom = false, left = false, right = false;
        for (int i = 0; i < 8; ++i) {
            top |= test::pixel(sheet, cx + i, cy) != 0;
            bottom |= test::pixel(sheet, cx + i, cy + 7) != 0;
            left |= test::pixel(sheet, cx, cy + i) != 0;
            right |= test::pixel(sheet, cx + 7, cy + i) != 0;
        }
        EXPECT_TRUE(top && bottom && left && right) << "cell " << cell;
    }
}

TEST_F(Measure, SizeIsTheBoxThatPrintingCovers)
{
    const struct {
        const char* name;
        bool mprint; // false: sdl_jfont_print and sdl_jfont_size
        // Cells to a line, used only when mprint is true. Values below 1 give the same box as 1. A
        // mark takes a cell but never starts a line, so with wrap 3 "ABC", three marks and "DE"
        // make a line of 6 cells, 48 pixels, and a second of 2.
        int wrap;
        std::string text;
        int w, h;
    } cases[] = {
        {"one_glyph", false, 0, "A", 8, 8},
        {"one_line", false, 0, "SCORE 137", 72, 8},
        {"print_never_breaks", false, 0, repeat_codes(45), 360, 8},
        {"line_feed_and_controls_are_glyphs", false, 0, "A\nB\x01\x85", 40, 8},
        {"empty_print", false, 0, "", 0, 0},
        {"empty_mprint", true, 3, "", 0, 0},
        {"shorter_last_line", true, 3, "ABCDEFG", 24, 24},
        {"ends_at_a_line_end", true, 3, "ABCDEF", 24, 16},
        {"line_shorter_than_wrap", true, 40, "ABC", 24, 8},
        {"marks_beyond_the_wrap", true, 3, "ABC" + dakuten + handakuten + dakuten + "DE", 48, 16},
        {"mark_ends_a_full_line", true, 3, "ABC" + dakuten, 32, 8},
        {"mark_within_a_line", true, 4, "A" + dakuten + "BCDE", 32, 16},
        {"wrap_1", true, 1, "AB" + dakuten + "C", 16, 24},
        {"wrap_0", true, 0, "AB" + dakuten + "C", 16, 24},
        {"wrap_negative", true, -7, "AB" + dakuten + "C", 16, 24},
        {"wrap_int_min", true, INT_MIN, handakuten + "A" + dakuten + dakuten, 24, 16},
        {"text_a", true, 26, text_a.c_str(), 216, 32},
        {"cut_at_1023_bytes_print", false, 0, repeat_codes(1500), 8184, 8},
        {"cut_at_1023_bytes_mprint", true, 40, repeat_codes(1500), 320, 208},
    };
    constexpr int margin = 64; // room to see anything drawn beyond the box
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Printing starts at (margin, margin), so the comparison below checks place as well as
        // size. The -1s show up if a measuring function writes nothing.
        Box measured{margin, margin, -1, -1};
        if (c.mprint)
            sdl_jfont_msize(&measured.w, &measured.h, c.wrap, "%s", c.text.c_str());
        else
            sdl_jfont_size(&measured.w, &measured.h, "%s", c.text.c_str());
        EXPECT_EQ(measured.w, c.w);
        EXPECT_EQ(measured.h, c.h);

        // Sized from the expected numbers, not the measured ones, so a wrong measurement can't
        // shrink the surface.
        SDL_Surface* s = test::make_display(c.w + 2 * margin, c.h + 2 * margin);
        if (c.mprint)
            sdl_jfont_mprint(s, margin, margin, c.wrap, "%s", c.text.c_str());
        else
            sdl_jfont_print(s, margin, margin, "%s", c.text.c_str());
        const Box drawn = drawn_box(s);
        // Compared apart because the empty drawn box is at (0, 0), while measured stands at the
        // margin.
        if (c.w == 0 && c.h == 0)
            EXPECT_EQ(drawn, Box{}) << "the empty text draws nothing";
        else
            EXPECT_EQ(drawn, measured);
        test::free_surface(s);
    }
}

TEST_F(Measure, FormatsItsArgumentsAndAcceptsNullPointers)
{
    int w = -1, h = -1;
    sdl_jfont_size(&w, &h, "SCORE %d", 137);
    EXPECT_EQ(w, 72);
    EXPECT_EQ(h, 8);
    sdl_jfont_msize(&w, &h, 2, "%s%c", "ab", 'c');
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    // h still holds 16 from the call before, so reading 8 proves it was written beside the null
    // pointer; w is checked likewise below.
    sdl_jfont_size(nullptr, &h, "%s", "ABC");
    EXPECT_EQ(h, 8);
    sdl_jfont_msize(&w, nullptr, 1, "%s", "ABC");
    EXPECT_EQ(w, 8);
}

TEST_F(Measure, NeedsNoSheet)
{
    sdl_jfont_quit();
    int w = -1, h = -1;
    sdl_jfont_msize(&w, &h, 2, "%s", "ABCDE");
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 24);
    // The tests share one loaded font, so it is put back for those that print after this one.
    ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(sheet, "measure8.bmp").c_str()), 0);
}

} // namespace
