// What the core API's measuring gives for a box and a style, case by case,
// each expected extent worked out by hand from the header's rules: cells of
// 8 pixels, scale times as large; lines broken only at line feeds in a box
// of no width; spaces at a break not counted; a page's lines those that fit
// wholly in its height; the spacing between lines counted between them only.
#include "jfont.h"
#include "support/port.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Extent {
    int w, h, lines, cells, page_lines, page_start, page_cells;
};

struct Case {
    const char* name;
    std::string text;
    sdl_jfont_box box;
    int scale, flags, spacing;
    Extent expected;
};

sdl_jfont_box box_of(int w, int h, int first_line = 0)
{
    sdl_jfont_box b{};
    b.w = w, b.h = h, b.first_line = first_line;
    return b;
}

const Case cases[] = {
    {"one_line", "ABC", box_of(0, 0), 1, 0, 0, {24, 8, 1, 3, 1, 0, 3}},
    {"a_line_feed", "AB\nCDE", box_of(0, 0), 1, 0, 0, {24, 16, 2, 5, 2, 0, 5}},
    {"spaces_before_a_line_feed", "AB  \nC", box_of(0, 0), 1, 0, 0, {16, 16, 2, 3, 2, 0, 3}},
    {"spaces_that_lead_stay", "  AB", box_of(0, 0), 1, 0, 0, {32, 8, 1, 4, 1, 0, 4}},
    {"no_width_never_breaks", std::string(100, 'A'), box_of(0, 0), 1, 0, 0, {800, 8, 1, 100, 1, 0, 100}},
    {"kanji_and_kana", "漢字かな", box_of(0, 0), 1, 0, 0, {32, 8, 1, 4, 1, 0, 4}},
    {"scale_2", "AB", box_of(0, 0), 2, 0, 0, {32, 16, 1, 2, 1, 0, 2}},
    {"a_word_wider_than_the_box", "ABCDEFGHIJ", box_of(40, 0), 1, 0, 0, {40, 16, 2, 10, 2, 0, 10}},
    {"a_break_after_a_space", "AB CD", box_of(24, 0), 1, 0, 0, {16, 16, 2, 4, 2, 0, 4}},
    {"spacing_between_lines_only", "ABCDEFGHIJ", box_of(40, 0), 1, 0, 3, {40, 19, 2, 10, 2, 0, 10}},
    {"spacing_at_scale_3", "ABCDEFGHIJ", box_of(120, 0), 3, 0, 5, {120, 53, 2, 10, 2, 0, 10}},
    {"a_page_from_line_1", "AAAAABBBBBCCCCC", box_of(40, 16, 1), 1, 0, 0, {40, 24, 3, 15, 2, 5, 10}},
    {"a_page_past_the_text", "AAAAABBBBB", box_of(40, 16, 5), 1, 0, 0, {40, 16, 2, 10, 0, 10, 0}},
    {"two_lines_fit_in_19_with_spacing_3", "AAAAABBBBBCCCCC", box_of(40, 19), 1, 0, 3, {40, 30, 3, 15, 2, 0, 10}},
    {"one_line_fits_in_18_with_spacing_3", "AAAAABBBBBCCCCC", box_of(40, 18), 1, 0, 3, {40, 30, 3, 15, 1, 0, 5}},
    {"a_line_taller_than_the_box", "AB", box_of(40, 7), 1, 0, 0, {16, 8, 1, 2, 0, 0, 0}},
    {"markup_takes_no_cell", "{color=#FF0000}AB{/color}C", box_of(0, 0), 1, JFONT_MARKUP, 0, {24, 8, 1, 3, 1, 0, 3}},
    {"braces_without_markup_are_text", "{color=#FF0000}AB{/color}C", box_of(0, 0), 1, 0, 0,
     {208, 8, 1, 26, 1, 0, 26}},
    {"centred_lines_reach_past_their_indent", "AB CD", box_of(32, 0), 1, JFONT_ALIGN_CENTER, 0, {24, 16, 2, 4, 2, 0, 4}},
};

TEST(Core, MeasuringGivesWhatTheRulesSay)
{
    ASSERT_TRUE(test::init(0)) << SDL_GetError();
    sdl_jfont_font* font = sdl_jfont_open_sheets(JFONT_SHEET_PATH, JFONT_KANJI_SHEET_PATH);
    ASSERT_NE(font, nullptr) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdl_jfont_style style{};
        style.scale = c.scale, style.flags = c.flags, style.line_spacing = c.spacing;
        sdl_jfont_extent e{};
        ASSERT_EQ(sdl_jfont_measure(font, &style, &c.box, c.text.c_str(), &e), 0) << SDL_GetError();
        const Extent& x = c.expected;
        EXPECT_EQ(e.w, x.w);
        EXPECT_EQ(e.h, x.h);
        EXPECT_EQ(e.lines, x.lines);
        EXPECT_EQ(e.cells, x.cells);
        EXPECT_EQ(e.page_lines, x.page_lines);
        EXPECT_EQ(e.page_start, x.page_start);
        EXPECT_EQ(e.page_cells, x.page_cells);
    }
    sdl_jfont_close(font);
    SDL_Quit();
}

// Drawing gives the extent that measuring gives, and a font with no
// full-width sheet measures kanji all the same: one cell each.
TEST(Core, DrawingGivesTheExtentOfMeasuring)
{
    ASSERT_TRUE(test::init(0)) << SDL_GetError();
    sdl_jfont_font* bytes_only = sdl_jfont_open_sheets(JFONT_SHEET_PATH, nullptr);
    ASSERT_NE(bytes_only, nullptr) << SDL_GetError();
    SDL_Surface* screen = test::create_surface(320, 64, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdl_jfont_style style{};
        style.scale = c.scale, style.flags = c.flags, style.line_spacing = c.spacing;
        sdl_jfont_extent measured{}, drawn{};
        ASSERT_EQ(sdl_jfont_measure(bytes_only, &style, &c.box, c.text.c_str(), &measured), 0);
        ASSERT_EQ(sdl_jfont_draw(screen, bytes_only, &style, &c.box, c.text.c_str(), &drawn), 0);
        EXPECT_EQ(drawn.w, c.expected.w);
        EXPECT_EQ(drawn.cells, c.expected.cells);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&drawn), sizeof drawn),
                  std::string(reinterpret_cast<const char*>(&measured), sizeof measured));
    }
    test::free_surface(screen);
    sdl_jfont_close(bytes_only);
    SDL_Quit();
}

} // namespace
