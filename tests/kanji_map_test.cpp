// The full-width lookup and the sheet's grid against sources of their own:
// every cell against the cells that Python's codecs and the font's character
// map give (tests/kanji_cases.py, run at build time), kana composition
// against NFC, and the sheet's cells of no character blank. No SDL_ttf:
// built wherever the library is; kanji_test.cpp compares every glyph with
// SDL_ttf's drawing.
#include "kanji_cells.h"
#include "text/units.h"
#include "text/utf8_decode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using kanji::hex;
using kanji::owners;
using kanji::variants;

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

// ---- The sheet's grid ---------------------------------------------------------

class KanjiSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        sheet = SDL_LoadBMP(JFONT_KANJI_SHEET_PATH);
        ASSERT_NE(sheet, nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite()
    {
        SDL_FreeSurface(sheet);
        SDL_Quit();
    }

    static bool sheet_ink(int cell, int x, int y) { return kanji::sheet_ink(sheet, cell, x, y); }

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
