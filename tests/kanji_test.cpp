// The full-width sheet against SDL_ttf: every glyph of data/jfont02.bmp
// against SDL_ttf drawing the same character from the same font at 8 pixels,
// for every character that owns a cell (tests/kanji_cases.py, run at build
// time). Built where SDL_ttf is; kanji_map_test.cpp checks the lookup and
// the grid everywhere.
#include "kanji_cells.h"
#include "support/utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using kanji::hex;
using kanji::owners;

class KanjiSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font = TTF_OpenFont(JFONT_TTF_PATH, 8);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        sheet = SDL_LoadBMP(JFONT_KANJI_SHEET_PATH);
        ASSERT_NE(sheet, nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite()
    {
        SDL_FreeSurface(sheet);
        TTF_CloseFont(font);
        TTF_Quit();
        SDL_Quit();
    }

    static bool sheet_ink(int cell, int x, int y) { return kanji::sheet_ink(sheet, cell, x, y); }

    static inline TTF_Font* font = nullptr;
    static inline SDL_Surface* sheet = nullptr;
};

// Each character as SDL_ttf renders it alone, solid: the same pixels in the
// top-left 8 x 8 of its surface as in its cell, and nothing beyond them.
TEST_F(KanjiSheet, EveryGlyphAsSdlTtfDrawsIt)
{
    int wrong = 0;
    for (const auto& [code, cell] : owners()) {
        const SDL_Color white{255, 255, 255, 0};
        SDL_Surface* drawn = TTF_RenderUTF8_Solid(font, test::utf8_of(code).c_str(), white);
        ASSERT_NE(drawn, nullptr) << hex(code) << ": " << TTF_GetError();
        std::string fault;
        for (int y = 0; y < drawn->h && fault.empty(); ++y)
            for (int x = 0; x < drawn->w && fault.empty(); ++x) {
                const bool ink = static_cast<const Uint8*>(drawn->pixels)[y * drawn->pitch + x];
                const bool want = x < 8 && y < 8 && sheet_ink(cell, x, y);
                if (ink != want)
                    fault = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of " +
                            std::to_string(drawn->w) + " x " + std::to_string(drawn->h) +
                            (ink ? " inked by SDL_ttf only" : " inked in the sheet only");
            }
        SDL_FreeSurface(drawn);
        if (!fault.empty() && wrong++ < 10)
            ADD_FAILURE() << hex(code) << " in cell " << cell << ": " << fault;
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
