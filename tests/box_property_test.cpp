// A property of boxes, on random texts, widths, alignments, scales and
// effects drawn with sheets of solid cells (so that every drawn unit is a
// solid square): the measured box is the bounding box of what is drawn,
// grown by the effect, and no line is wider than the box unless it is a
// single unit in a box narrower than one. Seeded, so every run sees the
// same cases.
#include "jfont.h"
#include "support/random.h"
#include "support/surfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using test::Random;

// Pieces of text: Japanese characters of every kinsoku class, from both
// sheets, and characters the font lacks (drawn as the full-width sheet's
// replacement); Western words and punctuation, spaces and line feeds.
const char* const japanese[] = {"一", "あ", "カ", "ッ", "ゃ", "。", "、", "「", "」", "ー",
                                "々", "・", "！", "（", "）", "ｶ", "ﾞ", "ｯ", "｡", "｢",
                                "｣", "ｰ", "か\u3099", "ん\u3099", "〜", "漢", "①", "😀"};
const char* const western[] = {".", ",", "!", "?", "(", ")", "[", "]", "-", "'"};

std::string random_text(Random& r)
{
    std::string text;
    const int pieces = 1 + r.below(24);
    for (int i = 0; i < pieces; ++i) {
        switch (r.below(6)) {
        case 0:
        case 1: text += japanese[r.below(std::size(japanese))]; break;
        case 2: { // a word, now and then longer than any line
            const int letters = 1 + (r.below(8) ? r.below(5) : r.below(20));
            for (int k = 0; k < letters; ++k)
                text += static_cast<char>('a' + r.below(26));
            break;
        }
        case 3: text += western[r.below(std::size(western))]; break;
        case 4: text += r.below(4) ? std::string(1 + r.below(3), ' ') : "\u3000"; break;
        default: text += r.below(3) ? " " : "\n"; break;
        }
    }
    // A visible unit first and last, so that the first and last lines hold ink.
    return "a" + text + "z";
}

struct Extent {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN; // inclusive
    bool empty() const { return right < left; }
};

Extent inked(SDL_Surface* s, int y0, int y1)
{
    Extent e;
    for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & 0xFFFFFF) != test::navy) {
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
            }
    }
    return e;
}

class BoxProperty : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        SDL_Surface* solid = test::make_solid_sheet(40, 6);
        SDL_Surface* solid_kanji = test::make_solid_sheet(94, 94);
        ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(solid, "solid.bmp").c_str()), 0);
        ASSERT_EQ(sdl_jfont_load_kanji(test::save_temp_bmp(solid_kanji, "solid-kanji.bmp").c_str()), 0);
        test::free_surface(solid);
        test::free_surface(solid_kanji);
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_scale(1);
        sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
        sdl_jfont_quit();
        SDL_Quit();
    }
};

TEST_F(BoxProperty, MeasuredBoxIsWhatIsDrawnAndNoLineIsTooWide)
{
    Random r{20261223};
    for (int iteration = 0; iteration < 400; ++iteration) {
        const std::string text = random_text(r);
        const int n = 1 + r.below(8), cell = 8 * n;
        const int width = r.below(6) ? r.below(16 * cell) : r.below(cell); // sometimes below a cell
        const int align = r.below(3);
        const int effect = r.below(3);
        SCOPED_TRACE("case " + std::to_string(iteration) + ": \"" + text + "\", width " +
                     std::to_string(width) + ", scale " + std::to_string(n) + ", align " +
                     std::to_string(align) + ", effect " + std::to_string(effect));
        ASSERT_EQ(sdl_jfont_scale(n), 0);
        ASSERT_EQ(sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0), 0);
        int w = -1, h = -1;
        sdl_jfont_box_size_utf8(&w, &h, width, "%s", text.c_str());
        ASSERT_GT(h, 0);
        ASSERT_EQ(h % cell, 0);
        const int lines = h / cell;

        const int margin = 2 * cell;
        SDL_Surface* s = test::make_display(std::max(w, width) + 2 * margin, h + 2 * margin);
        const SDL_Rect box{Sint16(margin), Sint16(margin), Uint16(width), 0};
        EXPECT_EQ(sdl_jfont_box_utf8(s, &box, align, "%s", text.c_str()), lines);

        // The whole: the measured box, placed as the alignment places its widest line.
        const int spare = std::max(0, width - w);
        const int left = margin + (align == JFONT_ALIGN_CENTER ? spare / 2
                                   : align == JFONT_ALIGN_RIGHT ? spare : 0);
        const Extent all = inked(s, 0, s->h);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.left, left);
        EXPECT_EQ(all.right + 1, left + w);
        EXPECT_EQ(all.top, margin);
        EXPECT_EQ(all.bottom + 1, margin + h);
        // Each line within the width.
        for (int line = 0; line < lines; ++line) {
            const Extent e = inked(s, margin + line * cell, margin + (line + 1) * cell);
            if (e.empty())
                continue;
            const int drawn = e.right + 1 - e.left;
            EXPECT_TRUE(drawn <= width || (drawn == cell && width < cell))
                << "line " << line + 1 << " is " << drawn << " wide";
            EXPECT_GE(e.left, margin);
        }

        // The effect grows the box by a scaled pixel, and changes nothing else.
        ASSERT_EQ(sdl_jfont_effect(effect, 255, 255, 0), 0);
        test::fill_rect(s, nullptr, test::navy);
        EXPECT_EQ(sdl_jfont_box_utf8(s, &box, align, "%s", text.c_str()), lines);
        const Extent grown = inked(s, 0, s->h);
        const int before = effect == JFONT_EFFECT_OUTLINE ? n : 0;
        const int after = effect == JFONT_EFFECT_NONE ? 0 : n;
        EXPECT_EQ(grown.left, all.left - before);
        EXPECT_EQ(grown.top, all.top - before);
        EXPECT_EQ(grown.right, all.right + after);
        EXPECT_EQ(grown.bottom, all.bottom + after);

        // A box of any height returns the same count.
        const SDL_Rect low{0, 0, Uint16(width), Uint16(1 + r.below(h))};
        EXPECT_EQ(sdl_jfont_box_utf8(nullptr, &low, align, "%s", text.c_str()), lines);
        test::free_surface(s);
        if (HasFailure())
            break;
    }
}

} // namespace
