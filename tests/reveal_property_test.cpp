// A property of pages typed out, on random texts (with and without colour
// markup), widths, alignments, phrase breaking, scales and effects, drawn
// with sheets of solid cells, so that every drawn cell is a solid square and
// a line a solid run. The cells are read from the whole box drawn without
// markup: a page drawn with shown = k is then exactly those cells of its
// lines that are among the first k, where the whole box has them (no line
// moves), each in the colour it has when all is shown, under its effect;
// markup moves no cell; and sdl_jfont_box_chars_utf8 counts the cells
// drawn. Seeded, so every run sees the same cases.
#include "jfont.h"
#include "support/random.h"
#include "support/surfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using test::Random;

// Pieces of text: Japanese characters of every kinsoku class, characters the
// font lacks, a kana with a combining mark, Western words, spaces and line
// feeds; markup goes between pieces.
const char* const japanese[] = {"一", "あ", "カ", "ッ", "ゃ", "。", "、", "「", "」", "ー",
                                "々", "・", "！", "（", "）", "ｶ", "ﾞ", "ｯ", "｡", "ｰ",
                                "か\u3099", "〜", "漢", "①", "😀", "……"};
const char* const western[] = {".", ",", "!", "?", "(", ")", "-", "'", "/"};
const char* const colours[] = {"FF4000", "00c000", "FFD800"};

// The same text twice: plain, and with markup that colours parts of it
// ({{ in it is { in the plain text).
struct Texts {
    std::string plain, marked;
};

Texts random_texts(Random& r)
{
    Texts t{"a", "a"}; // a visible cell first and last, so that no text is empty
    auto both = [&t](const std::string& s) { t.plain += s, t.marked += s; };
    int open = 0;
    const int pieces = 1 + r.below(30);
    for (int i = 0; i < pieces; ++i) {
        switch (r.below(9)) {
        case 0:
        case 1:
        case 2: both(japanese[r.below(std::size(japanese))]); break;
        case 3: { // a word, now and then longer than any line
            const int letters = 1 + (r.below(8) ? r.below(5) : r.below(20));
            for (int k = 0; k < letters; ++k)
                both(std::string(1, static_cast<char>('a' + r.below(26))));
            break;
        }
        case 4: both(western[r.below(std::size(western))]); break;
        case 5: both(r.below(4) ? std::string(1 + r.below(3), ' ') : "\u3000"); break;
        case 6: both(r.below(3) ? " " : "\n"); break;
        case 7:
            if (open < 3 && r.below(2)) {
                t.marked += std::string("{color=#") + colours[r.below(std::size(colours))] + "}";
                ++open;
            } else if (open > 0) {
                t.marked += "{/color}";
                --open;
            }
            break;
        default:
            t.plain += "{";
            t.marked += "{{";
            break;
        }
    }
    both("z");
    if (r.below(2)) // a colour left open runs to the end
        for (; open > 0; --open)
            t.marked += "{/color}";
    return t;
}

// A line of the whole box: its first cell's left edge and its cells.
struct LineCells {
    int x = 0, count = 0;
};

// The runs of the lines drawn from top, advance apart, read across the
// middle of each line; a run that is not a whole number of cells fails.
std::vector<LineCells> runs_of(SDL_Surface* s, int top, int lines, int advance)
{
    std::vector<LineCells> runs(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        const int y = top + i * advance + advance / 2;
        int x = 0;
        while (x < s->w && (test::pixel(s, x, y) & 0xFFFFFF) == test::navy)
            ++x;
        const int left = x;
        while (x < s->w && (test::pixel(s, x, y) & 0xFFFFFF) != test::navy)
            ++x;
        EXPECT_EQ((x - left) % advance, 0) << "line " << i + 1 << " is no whole number of cells";
        runs[std::size_t(i)] = {left, (x - left) / advance};
    }
    return runs;
}

class RevealProperty : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        SDL_Surface* solid = test::make_solid_sheet(40, 6);
        SDL_Surface* solid_kanji = test::make_solid_sheet(94, 94);
        ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(solid, "reveal-solid.bmp").c_str()), 0);
        ASSERT_EQ(sdl_jfont_load_kanji(test::save_temp_bmp(solid_kanji, "reveal-solid-kanji.bmp").c_str()), 0);
        test::free_surface(solid);
        test::free_surface(solid_kanji);
        ASSERT_EQ(sdl_jfont_color(255, 255, 255), 0);
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_scale(1);
        sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
        sdl_jfont_quit();
        SDL_Quit();
    }
};

TEST_F(RevealProperty, APageShowsTheFirstCellsOfTheWholeBoxWhereItDrawsThem)
{
    Random r{20261225};
    for (int iteration = 0; iteration < 300; ++iteration) {
        const Texts t = random_texts(r);
        const int n = 1 + r.below(3), advance = 8 * n;
        const int width = r.below(8) ? advance + r.below(14 * advance) : r.below(advance);
        const int flags = r.below(3) | (r.below(2) ? JFONT_WRAP_PHRASES : 0);
        const int effect = r.below(3);
        const int rows = 1 + r.below(4);
        SCOPED_TRACE("case " + std::to_string(iteration) + ": \"" + t.marked + "\", width " +
                     std::to_string(width) + ", flags " + std::to_string(flags) + ", scale " +
                     std::to_string(n) + ", effect " + std::to_string(effect) + ", rows " +
                     std::to_string(rows));
        ASSERT_EQ(sdl_jfont_scale(n), 0);
        ASSERT_EQ(sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0), 0);
        const char* plain = t.plain.c_str();
        const char* marked = t.marked.c_str();

        // The whole box, without markup and with it: the same cells.
        int w = 0, h = 0;
        sdl_jfont_box_size_flags_utf8(&w, &h, width, flags, "%s", plain);
        const int lines = h / advance;
        ASSERT_GT(lines, 0);
        const int margin = 2 * advance;
        const int across = std::max(w, width) + 2 * margin;
        SDL_Surface* whole = test::make_display(across, h + 2 * margin);
        const SDL_Rect all{Sint16(margin), Sint16(margin), Uint16(width), 0};
        ASSERT_EQ(sdl_jfont_box_utf8(whole, &all, flags, "%s", plain), lines);
        const std::vector<LineCells> runs = runs_of(whole, margin, lines, advance);
        test::fill_rect(whole, nullptr, test::navy);
        ASSERT_EQ(sdl_jfont_box_utf8(whole, &all, flags | JFONT_MARKUP, "%s", marked), lines);
        const std::vector<LineCells> marked_runs = runs_of(whole, margin, lines, advance);
        for (int i = 0; i < lines; ++i) {
            EXPECT_EQ(marked_runs[i].count, runs[i].count) << "markup moved line " << i + 1;
            if (runs[i].count > 0) {
                EXPECT_EQ(marked_runs[i].x, runs[i].x) << "markup moved line " << i + 1;
            }
        }
        int mw = -1, mh = -1;
        sdl_jfont_box_size_flags_utf8(&mw, &mh, width, flags | JFONT_MARKUP, "%s", marked);
        EXPECT_EQ(mw, w);
        EXPECT_EQ(mh, h);

        // The cells before each line, as drawn; and counted.
        std::vector<int> before(std::size_t(lines) + 1, 0);
        for (int i = 0; i < lines; ++i)
            before[i + 1] = before[i] + runs[i].count;
        const int total = before[lines];
        EXPECT_EQ(sdl_jfont_box_chars_utf8(width, flags, -1, "%s", plain), total);
        EXPECT_EQ(sdl_jfont_box_chars_utf8(width, flags | JFONT_MARKUP, -1, "%s", marked), total);
        for (int tries = 0; tries < 3; ++tries) {
            const int upto = r.below(lines + 2);
            EXPECT_EQ(sdl_jfont_box_chars_utf8(width, flags | JFONT_MARKUP, upto, "%s", marked),
                      before[std::min(upto, lines)])
                << "the cells of the first " << upto << " lines";
        }

        // A page from first, typed out to shown.
        const int first = r.below(lines + 1); // now and then past the last line
        const int extra = r.below(advance);   // a part of a line more does not fit
        const SDL_Rect page{Sint16(margin), Sint16(margin), Uint16(width),
                            Uint16(rows * advance + extra)};
        SDL_Surface* actual = test::make_display(across, page.h + 2 * margin);
        SDL_Surface* expected = test::make_display(across, page.h + 2 * margin);
        ASSERT_EQ(sdl_jfont_effect(effect, 255, 0, 255), 0);
        const int start = before[std::min(first, lines)];
        const int end = before[std::min(first + rows, lines)];
        for (const int shown : {0, start, start + 1, r.below(total + 1), end - 1, end, total, -1}) {
            SCOPED_TRACE("first line " + std::to_string(first) + ", shown " + std::to_string(shown));
            test::fill_rect(actual, nullptr, test::navy);
            test::fill_rect(expected, nullptr, test::navy);
            EXPECT_EQ(sdl_jfont_box_page_utf8(actual, &page, flags | JFONT_MARKUP, first, shown,
                                              "%s", marked),
                      lines);
            // Effects first, then the cells, each in its colour in the whole box.
            for (const bool ink : {false, true})
                for (int j = 0; j < rows && first + j < lines; ++j) {
                    const LineCells& run = runs[first + j];
                    for (int c = 0; c < run.count; ++c) {
                        if (shown >= 0 && before[first + j] + c >= shown)
                            break;
                        const int x = run.x + c * advance, y = margin + j * advance;
                        if (ink) {
                            const Uint32 colour = test::pixel(
                                whole, x + advance / 2, margin + (first + j) * advance + advance / 2);
                            test::fill_block(expected, x, y, advance, colour);
                        } else if (effect == JFONT_EFFECT_OUTLINE) {
                            test::fill_block(expected, x - n, y - n, advance + 2 * n, 0xFF00FF);
                        } else if (effect == JFONT_EFFECT_SHADOW) {
                            test::fill_block(expected, x + n, y + n, advance, 0xFF00FF);
                        }
                    }
                }
            EXPECT_EQ(test::compare(actual, expected, "reveal-" + std::to_string(iteration)), "");
            if (HasFailure())
                break;
        }
        test::free_surface(actual);
        test::free_surface(expected);
        test::free_surface(whole);
        if (HasFailure())
            break;
    }
}

} // namespace
