// The full-width sheet and its lookup against sources of their own: every
// cell against the cells that Python's codecs and the font's character map
// give (tests/kanji_cases.py, run at build time), kana composition against
// NFC, and every glyph of data/jfont02.bmp against SDL_ttf drawing the same
// character from the same font at 8 pixels.
#include "kanji_cases.h"
#include "sheets/kanji_map.h"
#include "support/utf8.h"
#include "text/units.h"
#include "text/utf8_decode.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string hex(char32_t c)
{
    char b[16];
    std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(c));
    return b;
}

// The characters that code page 932 reads at a JIS cell as other code
// points than JIS does, and the one other converters give for ku 1 ten 29:
// typed by users as often as the JIS ones, and drawn with their glyph.
const std::map<char32_t, char32_t> variants = {
    {0xFF5E, 0x301C}, // fullwidth tilde, wave dash
    {0xFF0D, 0x2212}, // fullwidth hyphen-minus, minus sign
    {0x2225, 0x2016}, // parallel to, double vertical line
    {0xFFE0, 0x00A2}, // fullwidth cent sign, cent sign
    {0xFFE1, 0x00A3}, // fullwidth pound sign, pound sign
    {0xFFE2, 0x00AC}, // fullwidth not sign, not sign
    {0x2014, 0x2015}, // em dash, horizontal bar
};

// Every code point that owns a cell: JIS X 0208 and the font's extras.
std::map<char32_t, int> owners()
{
    std::map<char32_t, int> all;
    for (const kanji_case& c : kanji_jis_cases)
        all[c.code] = c.cell;
    for (const kanji_case& c : kanji_extra_cases)
        all[c.code] = c.cell;
    return all;
}

TEST(KanjiMap, EveryJisCharacterInItsGridCell)
{
    EXPECT_EQ(std::size(kanji_jis_cases), 6879u);
    for (const kanji_case& c : kanji_jis_cases)
        EXPECT_EQ(jfont_kanji_cell(c.code), c.cell) << hex(c.code);
}

TEST(KanjiMap, TheFontsExtrasWhereCp932PutsThemOrInRow14)
{
    EXPECT_EQ(std::size(kanji_extra_cases), 126u);
    for (const kanji_case& c : kanji_extra_cases) {
        EXPECT_EQ(jfont_kanji_cell(c.code), c.cell) << hex(c.code);
        const int ku = c.cell / jfont_kanji_columns + 1;
        EXPECT_TRUE(ku == 13 || ku == 14 || ku == 92) << hex(c.code) << " in row " << ku;
    }
}

TEST(KanjiMap, Cp932VariantsShareTheirJisCharactersCell)
{
    std::map<char32_t, char32_t> derived;
    for (const kanji_variant& v : kanji_variant_cases)
        derived[v.variant] = v.jis;
    EXPECT_EQ(derived, variants) << "the codecs give other variants than this table";
    for (const auto& [variant, jis] : variants) {
        EXPECT_GE(jfont_kanji_cell(jis), 0) << hex(jis);
        EXPECT_EQ(jfont_kanji_cell(variant), jfont_kanji_cell(jis)) << hex(variant);
    }
}

// Nothing else has a cell, and no two characters share one but the variants.
TEST(KanjiMap, NoOtherCodePointHasACell)
{
    const std::map<char32_t, int> all = owners();
    std::set<int> cells;
    for (const auto& [code, cell] : all)
        EXPECT_TRUE(cells.insert(cell).second) << hex(code) << " shares cell " << cell;
    int stray = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        if (!all.count(c) && !variants.count(c) && jfont_kanji_cell(c) != -1 && stray++ < 10)
            ADD_FAILURE() << hex(c) << " has cell " << jfont_kanji_cell(c);
    EXPECT_EQ(jfont_kanji_cell(jfont_malformed), -1);
}

TEST(ComposeKana, AsNfcComposesEveryKanaAndSoundMark)
{
    for (const compose_case& c : compose_cases)
        EXPECT_EQ(jfont_compose_kana(c.base, c.mark), c.composed)
            << hex(c.base) << " " << hex(c.mark);
    EXPECT_EQ(jfont_compose_kana(0x304B, 0x309B), 0u) << "a spacing mark composes nothing";
}

// ---- The sheet against SDL_ttf ---------------------------------------------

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

    static bool sheet_ink(int cell, int x, int y)
    {
        const int sx = cell % jfont_kanji_columns * 8 + x, sy = cell / jfont_kanji_columns * 8 + y;
        return static_cast<const Uint8*>(sheet->pixels)[sy * sheet->pitch + sx] != 0;
    }

    static inline TTF_Font* font = nullptr;
    static inline SDL_Surface* sheet = nullptr;
};

TEST_F(KanjiSheet, IsThe1BitGridOfThePalette)
{
    EXPECT_EQ(sheet->w, 752);
    EXPECT_EQ(sheet->h, 752);
    ASSERT_EQ(sheet->format->BitsPerPixel, 8) << "SDL reads a 1-bit BMP as 8-bit";
    const SDL_Palette* p = sheet->format->palette;
    ASSERT_GE(p->ncolors, 2);
    EXPECT_EQ(p->colors[0].r | p->colors[0].g | p->colors[0].b, 0) << "index 0 is black";
    EXPECT_EQ(p->colors[1].r & p->colors[1].g & p->colors[1].b, 255) << "index 1 is white";
}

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

TEST_F(KanjiSheet, CellsOfNoCharacterAreBlank)
{
    std::set<int> used;
    for (const auto& entry : owners())
        used.insert(entry.second);
    for (int cell = 0; cell < jfont_kanji_columns * jfont_kanji_rows; ++cell) {
        if (used.count(cell))
            continue;
        bool ink = false;
        for (int i = 0; i < 64; ++i)
            ink |= sheet_ink(cell, i % 8, i / 8);
        EXPECT_FALSE(ink) << "cell " << cell;
    }
}

} // namespace
