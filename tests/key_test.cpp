// The colour key on an 8-bit display whose palette has white at index 0 and
// black at 255, as a game with its own palette sets it: palette index 0 stays
// the transparent colour of a palettised sheet and black that of a
// true-colour one, because the key comes from the sheet's own format and not
// from the display's. Also what SDL's blitter does that a caller may not
// expect, as the header says.
#include "jfont.h"
#include "support/port.h"
#include "support/surfaces.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

const std::string sample = "-AB\xB1\xDE"; // the dash first: 7 of its 64 pixels are ink

// The display's palette: a grey ramp from white at 0 to black at 255, with
// navy and the fixture sheet's orange among it.
constexpr Uint8 navy_index = 1;

class EightBitDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(SDL_INIT_VIDEO)) << SDL_GetError();
        screen = test::open_8_bit_display(320, 240);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        std::array<SDL_Color, 256> colours;
        for (int i = 0; i < 256; ++i)
            colours[i] = {Uint8(255 - i), Uint8(255 - i), Uint8(255 - i), 0};
        colours[navy_index] = {0, 0, 128, 0};
        colours[2] = {255, 64, 0, 0};
        test::set_colours(screen, colours.data(), 0, 256);
        ASSERT_EQ(test::map_rgb(screen, 0, 0, 0), 255u);
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_quit();
        test::close_display(screen);
        SDL_Quit();
    }

    static inline SDL_Surface* screen = nullptr;
};

Uint8 index_at(SDL_Surface* s, int x, int y)
{
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x];
}

// The palettised fixture with its palette turned over: white at index 0 (the
// key, whatever its colour), black at 255, and no other black.
SDL_Surface* black_at_255_sheet()
{
    SDL_Surface* s = test::make_fixture_sheet(true);
    SDL_Surface* turned = test::create_surface(s->w, s->h, 8, 0, 0, 0, 0);
    SDL_Color colours[256] = {};
    colours[0] = {255, 255, 255, 0};
    colours[1] = {255, 64, 0, 0};
    colours[2] = {128, 128, 128, 0};
    for (int i = 3; i < 255; ++i)
        colours[i] = {255, 255, 0, 0};
    test::set_colours(turned, colours, 0, 256);
    const Uint8 index_for[4] = {255, 0, 1, 2};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            static_cast<Uint8*>(turned->pixels)[y * turned->pitch + x] =
                index_for[index_at(s, x, y)];
    test::free_surface(s);
    return turned;
}

// What the sample must look like on the 8-bit screen from (0, 0): every pixel of
// each cell that is not index 0 of the palettised sheet takes the display's
// entry for its colour; the rest stays navy.
std::string compare_8_bit(SDL_Surface* screen, SDL_Surface* sheet, const std::string& what)
{
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const unsigned char code = static_cast<unsigned char>(sample[i]);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int sx = test::byte_cell(code).x + x, sy = test::byte_cell(code).y + y;
                const Uint8 raw = index_at(sheet, sx, sy);
                const SDL_Color c = test::palette_of(sheet)->colors[raw];
                const Uint8 want = raw == 0 ? navy_index : test::map_rgb(screen, c.r, c.g, c.b);
                const int dx = int(8 * i) + x;
                if (index_at(screen, dx, y) != want)
                    return what + ": pixel (" + std::to_string(dx) + ", " + std::to_string(y) +
                           ") is index " + std::to_string(index_at(screen, dx, y)) + ", want " +
                           std::to_string(want);
            }
    }
    return "";
}

int inked_of_64(SDL_Surface* s, Uint32 background)
{
    int inked = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            inked += (test::pixel(s, x, y) & 0xFFFFFF) != background;
    return inked;
}

TEST_F(EightBitDisplay, APalettisedSheetKeepsIndex0Transparent)
{
    struct Case {
        const char* name;
        SDL_Surface* sheet;
        int dash_ink; // pixels of the dash's cell that are not index 0
    };
    SDL_Surface* shipped = SDL_LoadBMP(JFONT_DATA_DIR "/jfont01.bmp");
    ASSERT_NE(shipped, nullptr) << SDL_GetError();
    const Case cases[] = {
        {"the shipped sheet, black at 0", shipped, 7},
        {"the fixture, black at 0 and at 3", test::make_fixture_sheet(true), -1},
        {"white at 0 (the key), black at 255 (drawn)", black_at_255_sheet(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded after the video mode, as a program on this display would.
        ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(c.sheet, "key8.bmp").c_str()), 0);
        test::fill_rect(screen, nullptr, navy_index);
        sdl_jfont_print(screen, 0, 0, "%s", sample.c_str());
        EXPECT_EQ(compare_8_bit(screen, c.sheet, c.name), "");
        int covered = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                covered += index_at(screen, x, y) != navy_index;
        if (c.dash_ink >= 0) {
            EXPECT_EQ(covered, c.dash_ink) << "pixels of the dash's cell drawn, of 64";
        }
        test::free_surface(c.sheet);
    }
}

TEST_F(EightBitDisplay, ATrueColourSheetKeepsBlackTransparent)
{
    // Drawn on a 32-bit surface of the program's own: exactly the sheet's
    // pixels, black left out, whatever the display's palette.
    SDL_Surface* sheet = test::make_fixture_sheet(false);
    ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(sheet, "key24.bmp").c_str()), 0);
    SDL_Surface* actual = test::make_display(64, 8);
    SDL_Surface* expected = test::make_display(64, 8);
    sdl_jfont_print(actual, 0, 0, "%s", sample.c_str());
    for (std::size_t i = 0; i < sample.size(); ++i)
        test::paint_glyph(expected, sheet, static_cast<unsigned char>(sample[i]), 8 * int(i), 0);
    EXPECT_EQ(test::compare(actual, expected, "true_colour_key_on_32_bits"), "");
    EXPECT_EQ(inked_of_64(actual, test::navy), inked_of_64(expected, test::navy));
    EXPECT_LT(inked_of_64(actual, test::navy), 64);

    // On the 8-bit display itself SDL 1.2's and SDL2's blitters draw nothing
    // from a colour-keyed 24-bit sheet, as the header warns; SDL3's draws what
    // its blit makes of each pixel.
    test::fill_rect(screen, nullptr, navy_index);
    sdl_jfont_print(screen, 0, 0, "%s", sample.c_str());
    int drawn = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8 * int(sample.size()); ++x)
            drawn += index_at(screen, x, y) != navy_index;
    EXPECT_EQ(drawn > 0, test::blits_keyed_24_bits_to_8) << drawn << " pixels drawn";
    SDL_Surface* on_8_bits = test::create_surface(screen->w, screen->h, 8, 0, 0, 0, 0);
    const SDL_Palette* palette = test::palette_of(screen);
    test::set_colours(on_8_bits, palette->colors, 0, palette->ncolors);
    test::fill_rect(on_8_bits, nullptr, navy_index);
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const auto code = static_cast<unsigned char>(sample[i]);
        test::paint_cell(on_8_bits, sheet, test::byte_cell(code).x, test::byte_cell(code).y, 8 * int(i), 0);
    }
    EXPECT_EQ(test::compare(screen, on_8_bits, "true_colour_key_on_8_bits", 0xFF), "");
    test::free_surface(on_8_bits);
    test::free_surface(actual);
    test::free_surface(expected);
    test::free_surface(sheet);
}

// A destination locked by the program gets nothing drawn: SDL refuses to
// blit to it. The header says so.
TEST_F(EightBitDisplay, ALockedDestinationGetsNothingDrawn)
{
    SDL_Surface* sheet = test::make_fixture_sheet(true);
    ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(sheet, "key8.bmp").c_str()), 0);
    SDL_Surface* dst = test::make_display(64, 8);
    // As without a scale or an effect, so with them.
    for (const int scale : {1, 2})
        for (const int effect : {JFONT_EFFECT_NONE, JFONT_EFFECT_OUTLINE}) {
            SCOPED_TRACE("scale " + std::to_string(scale) + ", effect " + std::to_string(effect));
            ASSERT_EQ(sdl_jfont_scale(scale), 0);
            ASSERT_EQ(sdl_jfont_effect(effect, 250, 0, 0), 0);
            test::fill_rect(dst, nullptr, test::navy);
            ASSERT_TRUE(test::lock(dst));
            sdl_jfont_print(dst, 0, 0, "%s", sample.c_str());
            SDL_UnlockSurface(dst);
            EXPECT_EQ(inked_of_64(dst, test::navy), 0);
            sdl_jfont_print(dst, 0, 0, "%s", sample.c_str());
            EXPECT_GT(inked_of_64(dst, test::navy), 0) << "unlocked, it is drawn";
        }
    sdl_jfont_scale(1);
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    test::free_surface(dst);
    test::free_surface(sheet);
}

} // namespace
