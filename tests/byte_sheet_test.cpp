// The shipped byte sheet as the library prints it, against SDL_ttf: every
// byte code printed with sdl_jfont_print from data/jfont01.bmp, each cell of
// what was drawn against the glyph that SDL_ttf draws from the same font at
// 8 pixels for the character the byte stands for (tests/byte_cases.py
// derives it from Python's codecs and Unicode's data), a control code
// against the blank cell, and a code with no character against the
// generator's hollow box.
#include "byte_cases.h"
#include "jfont.h"
#include "support/surfaces.h"
#include "support/utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string hex(unsigned value, int digits)
{
    char b[16];
    std::snprintf(b, sizeof b, "%0*X", digits, value);
    return b;
}

// The generator's mark for a code with no character: a hollow 7 x 7 box in
// the cell's top-left corner.
bool box_ink(int x, int y) { return x < 7 && y < 7 && (x == 0 || y == 0 || x == 6 || y == 6); }

class ByteSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font = TTF_OpenFont(JFONT_TTF_PATH, 8);
        ASSERT_NE(font, nullptr) << TTF_GetError();
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_quit();
        TTF_CloseFont(font);
        TTF_Quit();
        SDL_Quit();
    }

    // What the cell of c must hold, one flag a pixel: SDL_ttf's glyph
    // alone, solid, in the top-left 8 x 8 of its surface; "" or why not.
    static std::string expected_ink(const byte_case& c, std::array<bool, 64>& ink)
    {
        ink.fill(false);
        if (c.glyph == byte_glyph::placeholder)
            for (int i = 0; i < 64; ++i)
                ink[i] = box_ink(i % 8, i / 8);
        if (c.glyph != byte_glyph::character)
            return "";
        const SDL_Color white{255, 255, 255, 0};
        SDL_Surface* drawn = TTF_RenderUTF8_Solid(font, test::utf8_of(c.drawn).c_str(), white);
        if (!drawn)
            return std::string("SDL_ttf drew nothing: ") + TTF_GetError();
        std::string fault;
        for (int y = 0; y < drawn->h; ++y)
            for (int x = 0; x < drawn->w; ++x) {
                const bool on = static_cast<const Uint8*>(drawn->pixels)[y * drawn->pitch + x];
                if (x < 8 && y < 8)
                    ink[y * 8 + x] = on;
                else if (on && fault.empty())
                    fault = "SDL_ttf inks (" + std::to_string(x) + ", " + std::to_string(y) +
                            "), beyond the cell";
            }
        SDL_FreeSurface(drawn);
        return fault;
    }

    static inline TTF_Font* font = nullptr;
};

// One call prints every code from 1 to 255 on one line; the glyph of the
// code at place i must fill the 8 x 8 block at x = 8 i, white on navy.
TEST_F(ByteSheet, EveryCodeShowsItsCharactersGlyphAsSdlTtfDrawsIt)
{
    ASSERT_EQ(sdl_jfont_load(JFONT_SHEET_PATH), 0) << SDL_GetError();
    const std::string text = test::every_code();
    SDL_Surface* screen = test::make_display(8 * int(text.size()), 8);
    sdl_jfont_print(screen, 0, 0, "%s", text.c_str());

    int wrong = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const byte_case& c = byte_cases[static_cast<unsigned char>(text[i])];
        ASSERT_EQ(c.code, static_cast<unsigned char>(text[i]));
        std::array<bool, 64> ink;
        std::string fault = expected_ink(c, ink);
        for (int p = 0; p < 64 && fault.empty(); ++p) {
            const int x = p % 8, y = p / 8;
            const Uint32 seen = test::pixel(screen, 8 * int(i) + x, y) & 0xFFFFFF;
            if (seen != (ink[p] ? 0xFFFFFFu : test::navy))
                fault = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is 0x" +
                        hex(seen, 6) + (ink[p] ? ", want the glyph's white" : ", want navy");
        }
        if (fault.empty())
            continue;
        const std::string shows = c.glyph == byte_glyph::character ? "U+" + hex(c.drawn, 4)
                                  : c.glyph == byte_glyph::blank   ? "the blank cell"
                                                                   : "the hollow box";
        if (wrong++ < 10)
            ADD_FAILURE() << "byte 0x" << hex(unsigned(c.code), 2) << " (" << shows
                          << "): " << fault;
    }
    if (wrong)
        ADD_FAILURE() << wrong << " codes drawn wrong; saved "
                      << test::save_failure_bmp(screen, "byte-sheet-every-code.bmp");
    SDL_FreeSurface(screen);
}

} // namespace
