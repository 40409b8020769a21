// The print functions on real SDL surfaces, read back glyph by glyph against
// a fixture sheet in which every cell is different.
#include "jfont.h"
#include "font/glyph_map.h"
#include "support/surfaces.h"
#include "../src/app/demo_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Kept as strings of their own rather than written inside longer literals: a hex escape takes
// every hex digit after it, so "\xDE" written directly before "BCDE" would swallow those letters.
const std::string dakuten = "\xDE", handakuten = "\xDF";

// The sheet is made, saved and loaded once for all the tests, so a test that unloads or replaces
// it must load the shared one again before it ends; only the two displays are new for each test.
class Print : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        sheet = test::make_fixture_sheet(true);
        ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(sheet, "fixture8.bmp").c_str()), 0)
            << SDL_GetError();
    }
    static void TearDownTestSuite()
    {
        // The font's sheet and the fixture surface are released while SDL is still up; SDL_Quit
        // comes last.
        sdl_jfont_quit();
        test::free_surface(sheet);
        SDL_Quit();
    }
    void SetUp() override
    {
        actual = test::make_display(320, 240);
        expected = test::make_display(320, 240);
    }
    void TearDown() override
    {
        test::free_surface(actual);
        test::free_surface(expected);
    }

    static inline SDL_Surface* sheet = nullptr;
    SDL_Surface* actual = nullptr;
    SDL_Surface* expected = nullptr;
};

// One call of either print function, and the lines it must draw: line i
// holds the next lines[i] bytes of the text, from x and 8 pixels below line
// i - 1. Everything else stays navy.
struct Case {
    const char* name;
    // The choice of function rests on mprint alone, so wrap 0 with mprint set is a case of its
    // own.
    int wrap; // 0 with mprint = false means sdl_jfont_print
    bool mprint;
    // 64 bits wide so that the expected positions can run past the range of int: from INT_MAX - 8,
    // the fourth line lies at INT_MAX + 16.
    std::int64_t x, y;
    std::string text;
    // Counted in bytes, marks included. Bytes beyond the sum are expected not to be drawn: 25
    // lines of 40 and one of 23 make 1023 of the 1500 given.
    std::vector<int> lines;
};

// Cycles through the 90 codes 0x21 to 0x7A, so neighbouring glyphs differ and a text shifted by
// one shows. The cycle includes '%', which is harmless only because the texts are passed as
// arguments of "%s".
std::string repeat_codes(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>(0x21 + i % 90);
    return s;
}

// A sound mark never starts a line because the one before is full: at wrap 3, ABC fills the line,
// the three marks still join it, which makes 6, and DE follows. A mark within a line counts as a
// glyph, hence {4, 2} at wrap 4. A wrap below 1 acts as 1. At INT_MIN the leading mark fills line
// one, then A takes both marks after it, hence {1, 3}. The 16-bit cases use positions that would
// land on the surface if cut to 16 bits: 65546 would become 10.
const Case cases[] = {
    {"text_a_keeps_the_mark_after_its_kana", 26, true, 24, 48, demo_text_a.c_str(),
     {26, 27, 26, 9}},
    {"marks_in_a_row_after_a_full_line", 3, true, 0, 0,
     "ABC" + dakuten + handakuten + dakuten + "DE", {6, 2}},
    {"mark_within_a_line_is_a_glyph", 4, true, 0, 0, "A" + dakuten + "BCDE", {4, 2}},
    {"line_ending_at_the_text_end", 2, true, 8, 8, "ABCD", {2, 2}},
    {"wrap_1", 1, true, 0, 0, "AB" + dakuten + "C", {1, 2, 1}},
    {"wrap_0", 0, true, 0, 0, "AB" + dakuten + "C", {1, 2, 1}},
    {"wrap_negative", -7, true, 0, 0, "AB" + dakuten + "C", {1, 2, 1}},
    {"wrap_int_min", INT_MIN, true, 0, 0, handakuten + "A" + dakuten + dakuten, {1, 3}},
    {"line_feed_is_a_glyph_print", 0, false, 0, 0, "A\nB", {3}},
    {"line_feed_is_a_glyph_mprint", 10, true, 0, 0, "A\nB\x85", {4}},
    {"print_never_breaks", 0, false, 0, 100, repeat_codes(45), {45}},
    {"empty_print", 0, false, 0, 0, "", {}},
    {"empty_mprint", 1, true, 0, 0, "", {}},
    {"clipped_left_and_top", 0, false, -12, -3, "ABCD", {4}},
    {"clipped_right_and_bottom", 2, true, 308, 228, "ABCD", {2, 2}},
    {"wholly_outside", 0, false, -96, 0, "SCORE 0", {7}},
    {"16_bit_x_does_not_wrap_around", 0, false, 65536 + 10, 0, "AB", {2}},
    {"16_bit_y_does_not_wrap_around", 0, false, 0, 65536 + 16, "AB", {2}},
    {"negative_16_bit_x_does_not_wrap", 0, false, -65536 + 8, 8, "AB", {2}},
    {"pen_near_int_max", 1, true, INT_MAX - 8, INT_MAX - 8, "ABCD", {1, 1, 1, 1}},
    {"pen_near_int_min", 0, false, INT_MIN, INT_MIN, "ABCD", {4}},
    {"every_code_in_its_cell", 40, true, 0, 0, test::every_code(), {40, 40, 40, 40, 40, 40, 15}},
    {"longest_output_is_cut_at_1023_bytes", 40, true, 0, 0, repeat_codes(1500),
     {40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
      40, 40, 40, 40, 40, 23}},
};

TEST_F(Print, DrawsEachLineWhereItBelongs)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::fill_rect(actual, nullptr, test::navy);
        test::fill_rect(expected, nullptr, test::navy);
        const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
        if (c.mprint)
            sdl_jfont_mprint(actual, x, y, c.wrap, "%s", c.text.c_str());
        else
            sdl_jfont_print(actual, x, y, "%s", c.text.c_str());

        // Runs on through all the lines without a reset, as a break neither drops nor repeats a
        // byte.
        std::size_t at = 0;
        for (std::size_t line = 0; line < c.lines.size(); ++line)
            for (int i = 0; i < c.lines[line]; ++i, ++at)
                test::paint_glyph(expected, sheet, static_cast<unsigned char>(c.text[at]),
                                  c.x + 8 * i, c.y + 8 * static_cast<std::int64_t>(line));
        EXPECT_EQ(test::compare(actual, expected, c.name), "");

        // Say which line went wrong, when the text lies wholly on the surface.
        const int longest = c.lines.empty() ? 0 : *std::max_element(c.lines.begin(), c.lines.end());
        // The tests for negative values come first because adding the unsigned size converts c.y
        // to unsigned.
        if (c.x >= 0 && c.y >= 0 && c.x + 8 * longest <= 320 && c.y + 8 * c.lines.size() <= 240) {
            for (std::size_t line = 0; line < c.lines.size(); ++line)
                EXPECT_EQ(test::decode_line(actual, sheet, x, y + 8 * int(line)).size(),
                          std::size_t(c.lines[line]))
                    << "glyphs on line " << line + 1;
        }
    }
}

TEST_F(Print, FormatsItsArguments)
{
    // 41 is no multiple of 8: glyphs start at the exact pixel given, not on a grid of cells.
    sdl_jfont_print(actual, 41, 192, "SCORE %d", 137);
    // Formats to "abcdef" before breaking, so wrap 3 counts the characters of the result and
    // splits it after c.
    sdl_jfont_mprint(actual, 0, 0, 3, "%s%c%x", "ab", 'c', 0xdef);
    const std::vector<int> score(std::begin("SCORE 137"), std::end("SCORE 137") - 1);
    EXPECT_EQ(test::decode_line(actual, sheet, 41, 192), score);
    EXPECT_EQ(test::decode_line(actual, sheet, 0, 0), (std::vector<int>{'a', 'b', 'c'}));
    EXPECT_EQ(test::decode_line(actual, sheet, 0, 8), (std::vector<int>{'d', 'e', 'f'}));
}

TEST_F(Print, ControlCodesShowTheSpaceCell)
{
    // Codes from both control ranges, 0x01 to 0x1F and 0x80 to 0x9F, then a real space: six
    // glyphs, all read back as 0x20.
    sdl_jfont_print(actual, 0, 0, "%s", "\x01\x0A\x1F\x80\x9F ");
    EXPECT_EQ(test::decode_line(actual, sheet, 0, 0), std::vector<int>(6, 0x20));
}

TEST_F(Print, WithoutASheetDrawsNothing)
{
    // Neither display is painted from here on, so they stay equal only if all three prints draw
    // nothing, the last one after a failed load.
    sdl_jfont_quit();
    sdl_jfont_print(actual, 0, 0, "ABC");
    sdl_jfont_mprint(actual, 0, 8, 1, "ABC");
    EXPECT_EQ(sdl_jfont_load("no-such-sheet.bmp"), -1);
    sdl_jfont_print(actual, 0, 16, "ABC");
    EXPECT_EQ(test::compare(actual, expected, "without_a_sheet"), "");
    ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(sheet, "fixture8.bmp").c_str()), 0);
}

// Key pixels leave the destination as it was; every other pixel is copied
// with its own colour, black ones included when they are not the key.
TEST_F(Print, ColourKeyIsRawZeroOnBothKindsOfSheet)
{
    for (bool palettised : {true, false}) {
        SCOPED_TRACE(palettised ? "8-bit sheet" : "24-bit sheet");
        // Loading this sheet replaces the shared one, so the expected glyphs must be painted from
        // it as well.
        SDL_Surface* other = test::make_fixture_sheet(palettised);
        ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(other, "key.bmp").c_str()), 0);
        test::fill_rect(actual, nullptr, test::navy);
        test::fill_rect(expected, nullptr, test::navy);
        sdl_jfont_print(actual, 0, 0, "%s", "AB\xB1\xDE");
        for (int i = 0; i < 4; ++i)
            test::paint_glyph(expected, other, static_cast<unsigned char>("AB\xB1\xDE"[i]),
                              8 * i, 0);
        EXPECT_EQ(test::compare(actual, expected, "colour_key"), "");
        // Counts over the four glyphs, 32 by 8 pixels, that both kinds of pixel really occur;
        // without them the comparison above could pass without testing the key.
        int keyed = 0, black = 0;
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 8; ++y) {
                const Uint32 p = test::pixel(actual, x, y) & 0xFFFFFF;
                keyed += p == test::navy;
                black += p <= 1;
            }
        EXPECT_GT(keyed, 0);
        EXPECT_GT(black, 0) << "black ink that is not the key must be drawn";
        test::free_surface(other);
    }
    // Puts the shared sheet back for the tests that follow.
    ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(sheet, "fixture8.bmp").c_str()), 0);
}

// Every code's cell where the sheet generator puts it; and a few cells as
// the sheet's layout gives them, which check the generator's table too.
TEST(GlyphMap, MatchesTheSheetLayout)
{
    for (int code = 0; code < 256; ++code) {
        const test::SheetCell cell = test::byte_cell(static_cast<unsigned char>(code));
        EXPECT_EQ(jfont_x[code], cell.x) << "code 0x" << std::hex << code;
        EXPECT_EQ(jfont_y[code], cell.y) << "code 0x" << std::hex << code;
    }
    // Each half of the code table fills rows of 40 cells, the upper half from y = 24. So 0x61 is
    // 65 cells after 0x20: one row down and 25 across, at (200, 8). 0xDE is 62 after 0xA0, at
    // (176, 32). Controls share the cell of the space.
    const struct { int code, x, y; } cells[] = {
        {0x20, 0, 0},    {0x30, 128, 0},  {0x41, 264, 0},  {0x61, 200, 8},
        {0x7F, 120, 16}, {0xA0, 0, 24},   {0xB0, 128, 24}, {0xB1, 136, 24},
        {0xDE, 176, 32}, {0xDF, 184, 32}, {0xFF, 120, 40}, {0x00, 0, 0},
        {0x0A, 0, 0},    {0x1F, 0, 0},    {0x80, 0, 0},    {0x9F, 0, 0},
    };
    for (const auto& c : cells) {
        // Only the generator is checked here; the loop above has already tied the font's own
        // tables to it.
        const test::SheetCell cell = test::byte_cell(static_cast<unsigned char>(c.code));
        EXPECT_EQ(cell.x, c.x) << "code 0x" << std::hex << c.code;
        EXPECT_EQ(cell.y, c.y) << "code 0x" << std::hex << c.code;
    }
}

} // namespace
