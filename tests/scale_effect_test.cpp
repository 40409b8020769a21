// Scale and effects, pixel for pixel, against the tests' own painter
// (support/reference.h): every sheet pixel an n x n block; a shadow the glyph's ink
// moved one block right and down; an outline its ink grown by one block on
// all eight sides; all effects of a call under all of its glyphs. On
// palettised and true-colour sheets and destinations, through the byte,
// UTF-8 and box functions, and on the full-width sheet's bounded cache.
#include "jfont.h"
#include "font/glyph_map.h"
#include "font/kanji_map.h"
#include "support/port.h"
#include "support/reference.h"
#include "support/surfaces.h"
#include "support/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::Effect;
using test::no_effect;
using test::paint_reference;
using test::Placed;

// A destination surface: the display's 32-bit format, or 8-bit with a
// palette of its own, navy among it; filled with navy.
SDL_Surface* make_destination(bool palettised, int w, int h)
{
    return palettised ? test::make_palettised_display(w, h) : test::make_display(w, h);
}

class ScaleEffect : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        for (bool palettised : {true, false}) {
            const std::string depth = palettised ? "8" : "24";
            SDL_Surface* s = test::make_fixture_sheet(palettised);
            sheets.push_back(s);
            paths.push_back(test::save_temp_bmp(s, "scale" + depth + ".bmp"));
            s = test::make_fixture_kanji_sheet(palettised);
            kanji_sheets.push_back(s);
            kanji_paths.push_back(test::save_temp_bmp(s, "scale-kanji" + depth + ".bmp"));
        }
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_quit();
        for (const auto* all : {&sheets, &kanji_sheets})
            for (SDL_Surface* s : *all)
                test::free_surface(s);
        SDL_Quit();
    }
    void TearDown() override
    {
        sdl_jfont_scale(1);
        sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
        sdl_jfont_color_reset();
    }

    static inline std::vector<SDL_Surface*> sheets; // the fixture, 8-bit and 24-bit
    static inline std::vector<std::string> paths;
    static inline std::vector<SDL_Surface*> kanji_sheets; // the full-width fixture, the same
    static inline std::vector<std::string> kanji_paths;
};

// The byte sheet's cell of code c.
Placed byte_glyph(SDL_Surface* sheet, unsigned char c, std::int64_t x, std::int64_t y)
{
    const test::SheetCell cell = test::byte_cell(c);
    return {sheet, cell.x, cell.y, x, y};
}

// The full-width sheet's cell number cell.
Placed kanji_glyph(SDL_Surface* sheet, int cell, std::int64_t x, std::int64_t y)
{
    return {sheet, cell % jfont_kanji_columns * 8, cell / jfont_kanji_columns * 8, x, y};
}

TEST_F(ScaleEffect, EveryPrintFunctionAtEveryScaleAndEffect)
{
    const Effect effects[] = {no_effect, {JFONT_EFFECT_SHADOW, 255, 255, 0},
                              {JFONT_EFFECT_OUTLINE, 0, 200, 90}};
    // "ABｱﾞ" then "CD" on a second line: neighbours close enough for one's
    // effect to reach the other's ink; in UTF-8, kanji from the full-width
    // sheet beside them.
    const std::string bytes = "AB\xB1\xDE" "CD";
    const std::string utf8 = "AB\uFF71\uFF9E\u6F22\u5B57";
    const int kanji_cells[2] = {jfont_kanji_cell(U'\u6F22'), jfont_kanji_cell(U'\u5B57')};
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        ASSERT_EQ(sdl_jfont_load(paths[k].c_str()), 0);
        ASSERT_EQ(sdl_jfont_load_kanji(kanji_paths[k].c_str()), 0);
        for (bool palettised_dst : {false, true})
            for (int n : {1, 2, 3, 8})
                for (const Effect& e : effects) {
                    const std::string what = std::string(k == 0 ? "8-bit" : "24-bit") +
                        " sheet on " + (palettised_dst ? "8-bit" : "32-bit") + ", scale " +
                        std::to_string(n) + ", effect " + std::to_string(e.kind);
                    SCOPED_TRACE(what);
                    ASSERT_EQ(sdl_jfont_scale(n), 0);
                    ASSERT_EQ(sdl_jfont_effect(e.kind, e.r, e.g, e.b), 0);
                    SDL_Surface* actual = make_destination(palettised_dst, 240, 160);
                    SDL_Surface* expected = make_destination(palettised_dst, 240, 160);
                    const int c = 8 * n; // a cell
                    // mprint: two lines of four glyphs, the mark kept on the first.
                    sdl_jfont_mprint(actual, 3, 2, 3, "%s", bytes.c_str());
                    // print_utf8 on one line, clipped at the left edge.
                    sdl_jfont_print_utf8(actual, -c / 2, 2 * c + 5, "%s", utf8.c_str());
                    // A box of two lines, right-aligned.
                    const SDL_Rect box{2, Sint16(3 * c + 9), Uint16(3 * c + 5), 0};
                    EXPECT_EQ(sdl_jfont_box_utf8(actual, &box, JFONT_ALIGN_RIGHT, "%s", "ab cd"), 2);

                    std::vector<Placed> line1, line2, line3;
                    for (int i = 0; i < 4; ++i)
                        line1.push_back(byte_glyph(sheets[k], bytes[i], 3 + i * c, 2));
                    line1.push_back(byte_glyph(sheets[k], bytes[4], 3, 2 + c));
                    line1.push_back(byte_glyph(sheets[k], bytes[5], 3 + c, 2 + c));
                    for (int i = 0; i < 4; ++i)
                        line2.push_back(byte_glyph(sheets[k], "AB\xB1\xDE"[i], -c / 2 + i * c, 2 * c + 5));
                    for (int i = 0; i < 2; ++i)
                        line2.push_back(kanji_glyph(kanji_sheets[k], kanji_cells[i],
                                                    -c / 2 + (4 + i) * c, 2 * c + 5));
                    for (int i = 0; i < 4; ++i)
                        line3.push_back(byte_glyph(sheets[k], "abcd"[i], 2 + 5 + c + i % 2 * c,
                                                   3 * c + 9 + i / 2 * c));
                    for (const auto* call : {&line1, &line2, &line3})
                        paint_reference(expected, *call, n, e);
                    EXPECT_EQ(test::compare(actual, expected, "scale-effect"), "");
                    test::free_surface(actual);
                    test::free_surface(expected);
                }
    }
}

// Each glyph is one blit, and its effect one more.
const std::string forty(40, 'x');
const SDL_Rect wide_box{0, 0, 320, 0};

TEST_F(ScaleEffect, OneBlitAGlyphAndOneMoreForItsEffect)
{
    ASSERT_EQ(sdl_jfont_load(paths[0].c_str()), 0);
    SDL_Surface* s = test::make_display(1400, 300); // wide enough for every glyph at scale 4
    const struct {
        const char* what;
        void (*draw)(SDL_Surface*);
        long glyphs;
    } calls[] = {
        {"print", [](SDL_Surface* d) { sdl_jfont_print(d, 0, 0, "ABCD"); }, 4},
        {"mprint on two lines", [](SDL_Surface* d) { sdl_jfont_mprint(d, 0, 0, 2, "ABC\xDE"); }, 4},
        {"print_utf8", [](SDL_Surface* d) { sdl_jfont_print_utf8(d, 0, 0, "AB\uFF71"); }, 3},
        {"box, with spaces within its line",
         [](SDL_Surface* d) { sdl_jfont_box_utf8(d, &wide_box, JFONT_ALIGN_CENTER, "ab  cd\n"); }, 6},
        {"40 glyphs", [](SDL_Surface* d) { sdl_jfont_print(d, 4, 4, "%s", forty.c_str()); }, 40},
    };
    for (int n : {1, 4})
        for (int kind : {JFONT_EFFECT_NONE, JFONT_EFFECT_SHADOW, JFONT_EFFECT_OUTLINE})
            for (const auto& call : calls) {
                ASSERT_EQ(sdl_jfont_scale(n), 0);
                ASSERT_EQ(sdl_jfont_effect(kind, 1, 2, 3), 0);
                test::reset_blits();
                call.draw(s);
                EXPECT_EQ(test::blits(), call.glyphs * (kind == JFONT_EFFECT_NONE ? 1 : 2))
                    << call.what << ", scale " << n << ", effect " << kind;
            }
    test::free_surface(s);
}

TEST_F(ScaleEffect, SizesScaleAndEffectsLeaveThemAlone)
{
    for (int n = 1; n <= 8; ++n)
        for (int kind : {JFONT_EFFECT_NONE, JFONT_EFFECT_OUTLINE}) {
            SCOPED_TRACE("scale " + std::to_string(n));
            ASSERT_EQ(sdl_jfont_scale(n), 0);
            ASSERT_EQ(sdl_jfont_effect(kind, 9, 9, 9), 0);
            int w = -1, h = -1;
            sdl_jfont_size(&w, &h, "ABC");
            EXPECT_EQ(w, 24 * n);
            EXPECT_EQ(h, 8 * n);
            sdl_jfont_msize(&w, &h, 2, "ABC");
            EXPECT_EQ(w, 16 * n);
            EXPECT_EQ(h, 16 * n);
            sdl_jfont_size_utf8(&w, &h, "\uFF71\uFF72");
            EXPECT_EQ(w, 16 * n);
            // A box of 3 cells less a pixel holds two.
            sdl_jfont_box_size_utf8(&w, &h, 24 * n - 1, "%s", "abc de");
            EXPECT_EQ(w, 16 * n);
            EXPECT_EQ(h, 24 * n);
            const SDL_Rect box{0, 0, Uint16(24 * n - 1), Uint16(16 * n + 7)};
            EXPECT_EQ(sdl_jfont_box_utf8(nullptr, &box, JFONT_ALIGN_LEFT, "abc de"), 3);
        }
}

TEST_F(ScaleEffect, BadSettingsChangeNothing)
{
    ASSERT_EQ(sdl_jfont_load(paths[0].c_str()), 0);
    ASSERT_EQ(sdl_jfont_scale(2), 0);
    ASSERT_EQ(sdl_jfont_effect(JFONT_EFFECT_SHADOW, 255, 0, 0), 0);
    SDL_Surface* before = test::make_display(64, 32);
    sdl_jfont_print(before, 1, 1, "AB");
    for (int n : {0, 9, -1, 1000})
        EXPECT_EQ(sdl_jfont_scale(n), -1) << n;
    for (int kind : {3, -1, 99})
        EXPECT_EQ(sdl_jfont_effect(kind, 0, 255, 0), -1) << kind;
    SDL_Surface* after = test::make_display(64, 32);
    sdl_jfont_print(after, 1, 1, "AB");
    EXPECT_EQ(test::compare(after, before, "bad-settings"), "");
    test::free_surface(before);
    test::free_surface(after);
}

// A scaled copy of a palettised sheet takes the sheet's colours whenever
// they change, each sheet's copies their own sheet's, and a reloaded sheet
// replaces what was copied of the last.
TEST_F(ScaleEffect, ScaledCopiesFollowColoursAndReloads)
{
    ASSERT_EQ(sdl_jfont_load(paths[0].c_str()), 0);
    ASSERT_EQ(sdl_jfont_load_kanji(kanji_paths[0].c_str()), 0);
    ASSERT_EQ(sdl_jfont_scale(3), 0);
    constexpr int kanji_cell = jfont_kanji_cell(U'\u6F22');
    // "Ab" and a half-width kana from the byte sheet, then a kanji from the
    // full-width sheet, or the byte sheet's '?' without one.
    auto check = [](SDL_Surface* byte_sheet, SDL_Surface* kanji_sheet, const char* what) {
        SDL_Surface* actual = test::make_display(120, 40);
        SDL_Surface* expected = test::make_display(120, 40);
        sdl_jfont_print(actual, 4, 4, "Ab\xB6");
        sdl_jfont_print_utf8(actual, 76, 4, "\u6F22");
        paint_reference(expected,
                        {byte_glyph(byte_sheet, 'A', 4, 4), byte_glyph(byte_sheet, 'b', 28, 4),
                         byte_glyph(byte_sheet, 0xB6, 52, 4),
                         kanji_sheet ? kanji_glyph(kanji_sheet, kanji_cell, 76, 4)
                                     : byte_glyph(byte_sheet, '?', 76, 4)},
                        3, no_effect);
        EXPECT_EQ(test::compare(actual, expected, what), "");
        test::free_surface(actual);
        test::free_surface(expected);
    };
    check(sheets[0], kanji_sheets[0], "own-colours");
    ASSERT_EQ(sdl_jfont_color(40, 250, 90), 0);
    SDL_Surface* green = test::make_fixture_sheet(true);
    SDL_Surface* green_kanji = test::make_fixture_kanji_sheet(true);
    SDL_Color inks[3] = {{40, 250, 90, 0}, {40, 250, 90, 0}, {40, 250, 90, 0}};
    test::set_colours(green, inks, 1, 3);
    test::set_colours(green_kanji, inks, 1, 3);
    check(green, green_kanji, "coloured");
    ASSERT_EQ(sdl_jfont_color_reset(), 0);
    check(sheets[0], kanji_sheets[0], "reset");
    ASSERT_EQ(sdl_jfont_color(40, 250, 90), 0);
    ASSERT_EQ(sdl_jfont_load(paths[1].c_str()), 0); // 24-bit: a new format
    check(sheets[1], green_kanji, "reloaded-kanji-still-coloured");
    ASSERT_EQ(sdl_jfont_load(paths[0].c_str()), 0);
    ASSERT_EQ(sdl_jfont_load_kanji(kanji_paths[0].c_str()), 0);
    check(sheets[0], kanji_sheets[0], "both-reloaded-in-own-colours");
    sdl_jfont_quit();
    ASSERT_EQ(sdl_jfont_load(paths[0].c_str()), 0);
    check(sheets[0], nullptr, "after-quit-no-kanji-sheet");
    test::free_surface(green);
    test::free_surface(green_kanji);
}

// Every cell of the full-width sheet has its place in the store: text that
// sweeps the whole sheet, from its front to its back and round again, draws
// each character right, made the first time and found the next.
TEST_F(ScaleEffect, EveryFullWidthCellIsMadeWhereItIsDrawn)
{
    // One character of every cell that the map reaches, in cell order; no
    // sound marks, which would join the character before them.
    std::vector<char32_t> by_cell(jfont_kanji_columns * jfont_kanji_rows, 0);
    for (char32_t c = 0x80; c < 0x30000; ++c)
        if (const int cell = jfont_kanji_cell(c);
            cell >= 0 && !by_cell[cell] && (c < 0x3099 || c > 0x309C))
            by_cell[cell] = c;
    std::erase(by_cell, char32_t{0});
    const int mapped = static_cast<int>(by_cell.size());
    ASSERT_GT(mapped, 6800); // JIS X 0208's 6,879 and the font's extras, less shared cells

    ASSERT_EQ(sdl_jfont_load(paths[0].c_str()), 0);
    ASSERT_EQ(sdl_jfont_load_kanji(kanji_paths[0].c_str()), 0);
    const int batch = 300; // 20 x 15 cells of 16 x 16 on 320 x 240
    std::vector<int> starts;
    for (int start = 0; start + batch <= mapped; start += batch)
        starts.push_back(start);
    starts.insert(starts.end(), {mapped - batch, 0, 150, 2000});
    for (const Effect& e : {no_effect, Effect{JFONT_EFFECT_OUTLINE, 250, 20, 20}})
        for (int start : starts) {
            SCOPED_TRACE("characters from " + std::to_string(start) + ", effect " +
                         std::to_string(e.kind));
            ASSERT_EQ(sdl_jfont_scale(2), 0);
            ASSERT_EQ(sdl_jfont_effect(e.kind, e.r, e.g, e.b), 0);
            std::string text;
            std::vector<Placed> placed;
            for (int i = 0; i < batch; ++i) {
                const char32_t c = by_cell[start + i];
                text += test::utf8_of(c);
                placed.push_back(kanji_glyph(kanji_sheets[0], jfont_kanji_cell(c), i % 20 * 16,
                                             i / 20 * 16));
            }
            SDL_Surface* actual = test::make_display(320, 240);
            SDL_Surface* expected = test::make_display(320, 240);
            sdl_jfont_mprint_utf8(actual, 0, 0, 20, "%s", text.c_str());
            paint_reference(expected, placed, 2, e);
            EXPECT_EQ(test::compare(actual, expected, "kanji-cache"), "");
            test::free_surface(actual);
            test::free_surface(expected);
        }
}

} // namespace
