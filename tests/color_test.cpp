// Glyph colour through the sheet's palette, read back from the pixels: the
// same pixels are inked, all in the chosen colour, and the sheet's own
// colours come back on reset and with every newly loaded sheet.
#include "jfont.h"
#include "support/port.h"
#include "support/surfaces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const sample = "AB\xB1\xDE";

class Colour : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        sheet = test::make_fixture_sheet(true);
        path = test::save_temp_bmp(sheet, "colour8.bmp");
        // The same glyphs with inks of other colours.
        SDL_Surface* other = test::make_fixture_sheet(true);
        SDL_Color inks[3] = {{0, 90, 255, 0}, {200, 200, 0, 0}, {30, 30, 30, 0}};
        test::set_colours(other, inks, 1, 3);
        other_path = test::save_temp_bmp(other, "colour8-other.bmp");
        test::free_surface(other);
        SDL_Surface* kanji = test::make_fixture_kanji_sheet();
        kanji_path = test::save_temp_bmp(kanji, "colour-kanji.bmp");
        test::free_surface(kanji);
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_quit();
        test::free_surface(sheet);
        SDL_Quit();
    }
    void SetUp() override
    {
        ASSERT_EQ(sdl_jfont_load(path.c_str()), 0);
        own = draw();
    }
    void TearDown() override { test::free_surface(own); }

    static SDL_Surface* draw()
    {
        SDL_Surface* s = test::make_display(64, 16);
        sdl_jfont_print(s, 4, 4, "%s", sample);
        return s;
    }

    // A glyph of each sheet.
    static SDL_Surface* draw_utf8()
    {
        SDL_Surface* s = test::make_display(64, 16);
        sdl_jfont_print_utf8(s, 4, 4, "%s", "A\xE6\xBC\xA2"); // A and a kanji
        return s;
    }

    // "" when actual inks exactly the pixels that own inks, all in rgb.
    static std::string inked_in(SDL_Surface* actual, SDL_Surface* own, Uint32 rgb)
    {
        int inked = 0;
        for (int y = 0; y < actual->h; ++y)
            for (int x = 0; x < actual->w; ++x) {
                const Uint32 a = test::pixel(actual, x, y) & 0xFFFFFF;
                const bool ink = (test::pixel(own, x, y) & 0xFFFFFF) != test::navy;
                inked += ink;
                if (a != (ink ? rgb : test::navy))
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                           std::to_string(a) + (ink ? ", want the colour" : ", want navy") +
                           "; saved " + test::save_failure_bmp(actual, "colour-actual.bmp");
            }
        return inked > 0 ? "" : "nothing was drawn";
    }

    static inline SDL_Surface* sheet = nullptr;
    static inline std::string path, other_path, kanji_path;
    SDL_Surface* own = nullptr;
};

TEST_F(Colour, InksTheSamePixelsInTheChosenColour)
{
    // Black too: a glyph in black is still drawn, only the key is transparent.
    const Uint8 colours[][3] = {{10, 200, 30}, {255, 255, 255}, {0, 0, 0}};
    for (const auto& c : colours) {
        SCOPED_TRACE(std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]));
        ASSERT_EQ(sdl_jfont_color(c[0], c[1], c[2]), 0);
        SDL_Surface* actual = draw();
        EXPECT_EQ(inked_in(actual, own, Uint32(c[0]) << 16 | c[1] << 8 | c[2]), "");
        test::free_surface(actual);
    }
}

// On a destination with alpha the glyphs are as opaque in colour as in
// their own colours, and so are their effects: SDL2 reads the palette's last
// byte as alpha.
TEST_F(Colour, InksOpaqueOnADestinationWithAlpha)
{
    SDL_Surface* s = test::create_surface(64, 16, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    const Uint32 see_through_navy = 0x4D000080;
    test::fill_rect(s, nullptr, see_through_navy);
    ASSERT_EQ(sdl_jfont_color(10, 200, 30), 0);
    sdl_jfont_print(s, 4, 4, "%s", sample);
    int inked = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const bool ink = (test::pixel(own, x, y) & 0xFFFFFF) != test::navy;
            inked += ink;
            EXPECT_EQ(test::pixel(s, x, y), ink ? 0xFF0AC81Eu : see_through_navy)
                << "pixel (" << x << ", " << y << ")";
        }
    EXPECT_GT(inked, 0);

    for (const int effect : {JFONT_EFFECT_SHADOW, JFONT_EFFECT_OUTLINE}) {
        SCOPED_TRACE(effect == JFONT_EFFECT_SHADOW ? "shadow" : "outline");
        test::fill_rect(s, nullptr, see_through_navy);
        ASSERT_EQ(sdl_jfont_effect(effect, 0, 0, 255), 0);
        sdl_jfont_print(s, 4, 4, "%s", sample);
        int effect_pixels = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (const Uint32 p = test::pixel(s, x, y); p != see_through_navy) {
                    effect_pixels += p == 0xFF0000FF;
                    EXPECT_EQ(p >> 24, 0xFFu) << "pixel (" << x << ", " << y << ")";
                }
        EXPECT_GT(effect_pixels, 0);
    }
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    test::free_surface(s);
}

TEST_F(Colour, ResetAndReloadingGiveTheSheetsOwnColours)
{
    ASSERT_EQ(sdl_jfont_color(10, 200, 30), 0);
    ASSERT_EQ(sdl_jfont_color(200, 10, 30), 0); // the own colours survive two changes
    ASSERT_EQ(sdl_jfont_color_reset(), 0);
    SDL_Surface* actual = draw();
    EXPECT_EQ(test::compare(actual, own, "reset"), "");
    test::free_surface(actual);

    ASSERT_EQ(sdl_jfont_color(10, 200, 30), 0);
    ASSERT_EQ(sdl_jfont_load(path.c_str()), 0);
    actual = draw();
    EXPECT_EQ(test::compare(actual, own, "reloaded"), "");
    test::free_surface(actual);
}

// NOTE: the next sheet may be allocated where the last one was; reset must
// still give it its own colours, not the last one's.
TEST_F(Colour, ResetGivesANewSheetItsOwnColours)
{
    ASSERT_EQ(sdl_jfont_load(other_path.c_str()), 0);
    SDL_Surface* other_own = draw();
    ASSERT_EQ(sdl_jfont_load(path.c_str()), 0);
    ASSERT_EQ(sdl_jfont_color(10, 200, 30), 0);
    ASSERT_EQ(sdl_jfont_load(other_path.c_str()), 0);
    ASSERT_EQ(sdl_jfont_color(10, 200, 30), 0);
    ASSERT_EQ(sdl_jfont_color_reset(), 0);
    SDL_Surface* actual = draw();
    EXPECT_EQ(test::compare(actual, other_own, "reset_other_sheet"), "");
    test::free_surface(actual);
    test::free_surface(other_own);
}

// Both sheets take the colour, and each keeps its own colours: reloading
// one of them forgets only that one's.
TEST_F(Colour, ColoursBothSheetsAndEachKeepsItsOwnColours)
{
    ASSERT_EQ(sdl_jfont_load_kanji(kanji_path.c_str()), 0);
    SDL_Surface* both_own = draw_utf8();
    ASSERT_EQ(sdl_jfont_color(10, 200, 30), 0);
    SDL_Surface* actual = draw_utf8();
    EXPECT_EQ(inked_in(actual, both_own, 0x0AC81E), "");
    test::free_surface(actual);

    ASSERT_EQ(sdl_jfont_load_kanji(kanji_path.c_str()), 0);
    ASSERT_EQ(sdl_jfont_color(200, 10, 30), 0);
    ASSERT_EQ(sdl_jfont_color_reset(), 0);
    actual = draw_utf8();
    EXPECT_EQ(test::compare(actual, both_own, "reset_both_after_reloading_one"), "");
    test::free_surface(actual);
    test::free_surface(both_own);
    sdl_jfont_quit();
}

// With a first sheet that has no palette, the full-width one is coloured.
TEST_F(Colour, ColoursTheFullWidthSheetAlone)
{
    SDL_Surface* rgb = test::make_fixture_sheet(false);
    ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(rgb, "colour24-kanji.bmp").c_str()), 0);
    test::free_surface(rgb);
    ASSERT_EQ(sdl_jfont_load_kanji(kanji_path.c_str()), 0);
    SDL_Surface* s = test::make_display(64, 16);
    sdl_jfont_print_utf8(s, 4, 4, "%s", "\xE6\xBC\xA2");
    ASSERT_EQ(sdl_jfont_color(10, 200, 30), 0);
    SDL_Surface* actual = test::make_display(64, 16);
    sdl_jfont_print_utf8(actual, 4, 4, "%s", "\xE6\xBC\xA2");
    EXPECT_EQ(inked_in(actual, s, 0x0AC81E), "");
    test::free_surface(actual);
    test::free_surface(s);
    sdl_jfont_quit();
}

TEST_F(Colour, FailsWithoutAPalettisedSheet)
{
    SDL_Surface* rgb = test::make_fixture_sheet(false);
    ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(rgb, "colour24.bmp").c_str()), 0);
    SDL_Surface* before = draw();
    EXPECT_EQ(sdl_jfont_color(10, 200, 30), -1);
    EXPECT_EQ(sdl_jfont_color_reset(), -1);
    SDL_Surface* after = draw();
    EXPECT_EQ(test::compare(after, before, "24_bit_sheet_unchanged"), "");
    test::free_surface(before);
    test::free_surface(after);
    test::free_surface(rgb);

    sdl_jfont_quit();
    EXPECT_EQ(sdl_jfont_color(10, 200, 30), -1);
    EXPECT_EQ(sdl_jfont_color_reset(), -1);
}

} // namespace
