// The real jfont-demo's screen, end to end and headless: frames that it
// presents are captured and read back cell by cell against the real sheet.
#include "support/run_demo.h"
#include "support/surfaces.h"
#include "../src/app/demo_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int width = 320, height = 240;

// The character list as the font's table of glyphs gives it: runs of codes.
std::string expected_char_list()
{
    const struct { int first, last; } runs[] = {
        {0x21, 0x29}, {0x2D, 0x2D}, {0x3D, 0x3D}, {0x5E, 0x5E}, {0x7E, 0x7E}, {0x5C, 0x5C},
        {0x7C, 0x7C}, {0x30, 0x39}, {0x40, 0x40}, {0x60, 0x60}, {0x3B, 0x3B}, {0x2B, 0x2B},
        {0x3A, 0x3A}, {0x2A, 0x2A}, {0x5B, 0x5B}, {0x5D, 0x5D}, {0x7B, 0x7B}, {0x7D, 0x7D},
        {0x5F, 0x5F}, {0x2C, 0x2C}, {0x2E, 0x2E}, {0x2F, 0x2F}, {0x3C, 0x3C}, {0x3E, 0x3E},
        {0x61, 0x7A}, {0x41, 0x5A}, {0xB1, 0xDC}, {0xA6, 0xA6}, {0xDD, 0xDD}, {0xA7, 0xAF},
        {0xA4, 0xA4}, {0xA1, 0xA1}, {0xA2, 0xA2}, {0xA3, 0xA3}, {0xA5, 0xA5}, {0xDE, 0xDF},
    };
    std::string out;
    for (const auto& run : runs)
        for (int c = run.first; c <= run.last; ++c)
            out += static_cast<char>(c);
    return out;
}

// A wrapped text and the glyphs on each of its lines, 8 pixels apart.
struct Block {
    const char* name;
    std::string text;
    int x, y;
    std::vector<int> lines;
};

const std::vector<Block>& blocks()
{
    static const std::vector<Block> all = {
        {"character list", expected_char_list(), 0, 0, {40, 40, 40, 35}},
        {"Text A", demo_text_a.c_str(), 24, 48, {26, 27, 26, 9}},
        {"Text B", demo_text_b.c_str(), 24, 88, {26, 26, 26, 22}},
        {"credit line", demo_credit.c_str(), 16, 224, {35}},
    };
    return all;
}

// The score of frame n, drawn at x = (n AND 0x1FF) - 96, stated per frame.
struct Frame {
    int n;
    int score_x;
    const char* what;
};

const Frame frames[] = {
    {0, -96, "wholly off-screen on the left"},
    {60, -36, "clipped at the left edge"},
    {137, 41, "wholly on screen"},
    {380, 284, "clipped at the right edge"},
    {512, -96, "back at the start"},
    {560, -48, "entering again after the jump back"},
};

std::string score_text(int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "SCORE %d", n);
    return text;
}

class DemoScreen : public ::testing::Test {
protected:
    // One run of the demo gives every frame: frame n is drawn in iteration
    // n + 1 and shown by the present of iteration n + 2.
    static void SetUpTestSuite()
    {
        sheet = SDL_LoadBMP(JFONT_SHEET);
        const std::string dir = test::make_temp_dir("demo-screen");
        std::string saves;
        for (const Frame& f : frames) {
            if (!saves.empty())
                saves += ',';
            saves += std::to_string(f.n + 2);
        }
        const std::string last = std::to_string(frames[std::size(frames) - 1].n + 2);
        status = test::run_demo({"JFONT_PROBE_FRAMES=" + dir, "JFONT_PROBE_SAVE=" + saves,
                                 "JFONT_PROBE_QUIT_AT=" + last},
                                "", 60)
                     .status;
        for (const Frame& f : frames) {
            const std::string path = dir + "/present-" + std::to_string(f.n + 2) + ".bmp";
            SDL_Surface* saved = SDL_LoadBMP(path.c_str());
            if (!saved)
                continue;
            SDL_Surface* frame = test::make_display(width, height);
            SDL_BlitSurface(saved, nullptr, frame, nullptr);
            SDL_FreeSurface(saved);
            captured[f.n] = frame;
        }
    }
    static void TearDownTestSuite()
    {
        for (auto& [n, frame] : captured)
            SDL_FreeSurface(frame);
        captured.clear();
        SDL_FreeSurface(sheet);
    }

    // What a code reads back as on this sheet: the space is blank navy (-1),
    // and codes that share a cell read as the first of them.
    static int reads_as(unsigned char code)
    {
        SDL_Surface* cell = test::make_display(8, 8);
        test::paint_glyph(cell, sheet, code, 0, 0);
        const int read = test::decode_cell(cell, sheet, 0, 0);
        SDL_FreeSurface(cell);
        return read;
    }

    // The cells of one 8-pixel row from x rightwards, as far as they lie
    // wholly on the screen, with trailing blank cells dropped.
    static std::vector<int> read_row(SDL_Surface* frame, int x, int y)
    {
        std::vector<int> codes;
        for (; x + 8 <= width; x += 8)
            if (x >= 0)
                codes.push_back(test::decode_cell(frame, sheet, x, y));
        while (!codes.empty() && codes.back() == -1)
            codes.pop_back();
        return codes;
    }

    static std::vector<int> reads_as(const std::string& text)
    {
        std::vector<int> codes;
        for (char c : text)
            codes.push_back(reads_as(static_cast<unsigned char>(c)));
        return codes;
    }

    static inline SDL_Surface* sheet = nullptr;
    static inline int status = -1;
    static inline std::map<int, SDL_Surface*> captured;
};

TEST_F(DemoScreen, TheDemoRanAndEnded)
{
    ASSERT_NE(sheet, nullptr) << "cannot read " << JFONT_SHEET;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(captured.size(), std::size(frames)) << "frames missing from the capture";
}

// Every frame, pixel for pixel: each expected glyph painted from the sheet
// at its place on navy, and nothing anywhere else.
TEST_F(DemoScreen, EachFrameIsExactlyTheExpectedLayout)
{
    ASSERT_NE(sheet, nullptr);
    for (const Frame& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(f.n));
        ASSERT_TRUE(captured.count(f.n));
        SDL_Surface* expected = test::make_display(width, height);
        for (const Block& b : blocks()) {
            std::size_t at = 0;
            for (std::size_t line = 0; line < b.lines.size(); ++line)
                for (int i = 0; i < b.lines[line]; ++i, ++at)
                    test::paint_glyph(expected, sheet, static_cast<unsigned char>(b.text.at(at)),
                                      b.x + 8 * i, b.y + 8 * int(line));
            EXPECT_EQ(at, b.text.size()) << b.name << ": the lines do not add up to the text";
        }
        const std::string score = score_text(f.n);
        for (std::size_t i = 0; i < score.size(); ++i)
            test::paint_glyph(expected, sheet, static_cast<unsigned char>(score[i]),
                              f.score_x + 8 * int(i), 192);
        EXPECT_EQ(test::compare(captured[f.n], expected, "demo-frame-" + std::to_string(f.n)),
                  "");
        SDL_FreeSurface(expected);
    }
}

// A frame read line by line, so that a failure says which line of which
// text went wrong. The texts do not change from frame to frame.
TEST_F(DemoScreen, EachTextLineHoldsItsGlyphs)
{
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(captured.count(137));
    SDL_Surface* frame = captured[137];
    std::vector<bool> text_row(height / 8, false);
    text_row[192 / 8] = true; // the score's, read by its own test
    for (const Block& b : blocks()) {
        std::size_t at = 0;
        for (std::size_t line = 0; line < b.lines.size(); ++line) {
            const int y = b.y + 8 * int(line);
            text_row[y / 8] = true;
            const std::vector<int> want = reads_as(b.text.substr(at, b.lines[line]));
            at += b.lines[line];
            const std::vector<int> got = read_row(frame, b.x, y);
            EXPECT_EQ(got.size(), want.size()) << b.name << " line " << line + 1 << " has "
                                               << got.size() << " glyphs, want " << want.size();
            EXPECT_EQ(got, want) << b.name << " line " << line + 1;
        }
    }
    for (int y = 0; y < height; y += 8) {
        if (text_row[y / 8])
            continue;
        EXPECT_TRUE(read_row(frame, 0, y).empty()) << "row at y = " << y << " is not blank";
    }
}

// The score row read at the score's own x, which is not a multiple of 8:
// every cell that lies wholly on the screen holds its glyph.
TEST_F(DemoScreen, ScoreScrollsOnePixelAFrame)
{
    ASSERT_NE(sheet, nullptr);
    for (const Frame& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(f.n) + ", score " + f.what);
        ASSERT_TRUE(captured.count(f.n));
        SDL_Surface* frame = captured[f.n];
        const std::string score = score_text(f.n);
        std::vector<int> got, want;
        for (std::size_t i = 0; i < score.size(); ++i) {
            const int x = f.score_x + 8 * int(i);
            if (x < 0 || x + 8 > width)
                continue;
            got.push_back(test::decode_cell(frame, sheet, x, 192));
            want.push_back(reads_as(static_cast<unsigned char>(score[i])));
        }
        EXPECT_EQ(got, want) << "\"" << score << "\" at x = " << f.score_x;

        // Nothing of it is drawn outside its own span.
        int ink = 0, ink_from = width, ink_to = -1;
        for (int y = 192; y < 200; ++y)
            for (int x = 0; x < width; ++x)
                if ((test::pixel(frame, x, y) & 0xFFFFFF) != test::navy) {
                    ++ink;
                    ink_from = std::min(ink_from, x);
                    ink_to = std::max(ink_to, x);
                }
        const int text_end = f.score_x + 8 * int(score.size()); // one past the last glyph
        if (text_end <= 0) {
            EXPECT_EQ(ink, 0) << "the score should lie wholly left of the screen";
        } else {
            EXPECT_GE(ink_from, std::max(f.score_x, 0));
            EXPECT_LT(ink_to, std::min(text_end, width));
        }
    }
}

} // namespace
