// Boxes of UTF-8 text on real surfaces: where lines break, what each line
// holds and where it stands, read back cell by cell from what was drawn.
// The expected glyph of each character comes from the library's own unit
// mapping and fixture sheets in which every cell differs, so the cases hold
// whichever characters the full-width sheet has.
#include "jfont.h"
#include "sheets/glyph.h"
#include "layout/line_break.h"
#include "support/surfaces.h"
#include "support/utf8.h"
#include "text/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

// The units of UTF-8 text, as the library reads them.
std::vector<jfont_unit> units_of(const std::string& text)
{
    std::vector<jfont_unit> units(text.size());
    units.resize(jfont_decode_utf8(text.c_str(), true, units.data()));
    return units;
}

// A box case: the text in a box at (16, 8), what the call returns and the
// lines it must draw, each as the text it holds.
struct Case {
    std::string name;
    std::string text;
    int w, h = 0;
    int align = JFONT_ALIGN_LEFT;
    std::vector<std::string> lines; // drawn
    int returns = -1;               // -1: as many as are drawn
};

class Box : public ::testing::Test {
protected:
    static constexpr int box_x = 16, box_y = 8;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        sheet = test::make_fixture_sheet(true);
        kanji = test::make_fixture_kanji_sheet(true);
        ASSERT_EQ(sdl_jfont_load(test::save_temp_bmp(sheet, "box8.bmp").c_str()), 0);
        ASSERT_EQ(sdl_jfont_load_kanji(test::save_temp_bmp(kanji, "box-kanji8.bmp").c_str()), 0);
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_quit();
        test::free_surface(sheet);
        test::free_surface(kanji);
        SDL_Quit();
    }
    void SetUp() override
    {
        actual = test::make_display(320, 240);
        expected = test::make_display(320, 240);
    }
    void TearDown() override
    {
        test::free_surface(actual);
        test::free_surface(expected);
    }

    static SDL_Surface* sheet_of(const jfont_glyph& g)
    {
        return g.sheet == jfont_byte_sheet ? sheet : kanji;
    }

    static int indent(const Case& c, int units)
    {
        const int spare = c.w - 8 * units;
        if (spare <= 0)
            return 0;
        return c.align == JFONT_ALIGN_CENTER ? spare / 2 : c.align == JFONT_ALIGN_RIGHT ? spare : 0;
    }

    // Whether the 8 x 8 block at (x, y) shows glyph g on navy.
    bool shows(const jfont_glyph& g, int x, int y) const
    {
        SDL_Surface* cell = test::make_display(8, 8);
        test::paint_cell(cell, sheet_of(g), g.column * 8, g.row * 8, 0, 0);
        bool same = true;
        for (int row = 0; row < 8 && same; ++row)
            for (int col = 0; col < 8 && same; ++col)
                same = (test::pixel(actual, x + col, y + row) & 0xFFFFFF) ==
                       (test::pixel(cell, col, row) & 0xFFFFFF);
        test::free_surface(cell);
        return same;
    }

    // What line i shows, read from its leftmost inked pixel rightwards, cell
    // by cell, as the text's characters; where several characters share a
    // glyph, the one the line should hold there if it is among them.
    std::string read_line(const Case& c, int i) const
    {
        const int y = box_y + 8 * i;
        auto inked = [this, y](int x) {
            for (int row = 0; row < 8; ++row)
                if ((test::pixel(actual, x, y + row) & 0xFFFFFF) != test::navy)
                    return true;
            return false;
        };
        int x = 0;
        while (x < actual->w && !inked(x))
            ++x;
        const auto text = units_of(c.text);
        const auto want = i < int(c.lines.size()) ? units_of(c.lines[i]) : std::vector<jfont_unit>{};
        std::string out;
        for (int k = 0; x + 8 <= actual->w; x += 8, ++k) {
            std::vector<char32_t> seen;
            for (const jfont_unit& u : text)
                if (shows(u.glyph, x, y))
                    seen.push_back(u.code);
            if (seen.empty())
                break;
            const bool expected_one = k < int(want.size()) &&
                std::find(seen.begin(), seen.end(), want[k].code) != seen.end();
            out += test::utf8_of(expected_one ? want[k].code : seen.front());
        }
        return out;
    }

    void check(const Case& c)
    {
        SCOPED_TRACE(c.name);
        test::fill_rect(actual, nullptr, test::navy);
        test::fill_rect(expected, nullptr, test::navy);
        const SDL_Rect box{box_x, box_y, static_cast<Uint16>(c.w), static_cast<Uint16>(c.h)};
        const int returned = sdl_jfont_box_utf8(actual, &box, c.align, "%s", c.text.c_str());
        const int lines = c.returns < 0 ? int(c.lines.size()) : c.returns;
        EXPECT_EQ(returned, lines) << "lines the text needs";

        int widest = 0;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const auto units = units_of(c.lines[i]);
            widest = std::max(widest, 8 * int(units.size()));
            for (std::size_t k = 0; k < units.size(); ++k)
                test::paint_cell(expected, sheet_of(units[k].glyph), units[k].glyph.column * 8,
                                 units[k].glyph.row * 8, box_x + indent(c, int(units.size())) + 8 * int(k),
                                 box_y + 8 * int(i));
        }
        std::vector<std::string> read;
        for (int i = 0; i < std::max(lines, int(c.lines.size())); ++i)
            read.push_back(read_line(c, i));
        std::vector<std::string> want;
        for (const std::string& line : c.lines) { // as the library reads them
            want.emplace_back();
            for (const jfont_unit& u : units_of(line))
                want.back() += test::utf8_of(u.code);
        }
        want.resize(read.size());
        EXPECT_EQ(read, want) << "lines read back";
        EXPECT_EQ(test::compare(actual, expected, c.name), "");

        // The box is measured as it is laid out, every line counted.
        int w = -1, h = -1;
        sdl_jfont_box_size_utf8(&w, &h, c.w, "%s", c.text.c_str());
        EXPECT_EQ(h, 8 * lines);
        if (c.returns < 0) {
            EXPECT_EQ(w, widest);
        }
    }

    static inline SDL_Surface* sheet = nullptr;
    static inline SDL_Surface* kanji = nullptr;
    SDL_Surface* actual = nullptr;
    SDL_Surface* expected = nullptr;
};

// Every member of every kinsoku class, where a line would begin or end with
// it: a member that may not begin a line takes the character before it
// along to the next line, and one that may not end a line goes down with
// the character after it; at the other end of a line each is left alone.
TEST_F(Box, EveryKinsokuMemberAtALinesStartAndEnd)
{
    using enum jfont_break_class;
    const std::set<jfont_break_class> never_first = {closing, dividing, middle_dot, full_stop, comma,
                                                     iteration, prolonged, small_kana, sound_mark};
    const std::set<jfont_break_class> never_last = {opening};
    int walked = 0;
    for (const auto& entry : jfont_break_table) {
        const bool first = never_first.count(entry.cls), last = never_last.count(entry.cls);
        if (!first && !last) {
            EXPECT_TRUE(entry.cls == space || entry.cls == line_feed) << "a class not walked";
            continue;
        }
        for (const char32_t m : entry.members) {
            const std::string c = test::utf8_of(m);
            const std::string name = "U+" + std::to_string(std::uint32_t(m));
            if (first) {
                check({name + " would begin a line", "一二三" + c + "四五", 24, 0,
                       JFONT_ALIGN_LEFT, {"一二", "三" + c + "四", "五"}});
                check({name + " ends a line", "一二" + c + "三四", 24, 0, JFONT_ALIGN_LEFT,
                       {"一二" + c, "三四"}});
            } else {
                check({name + " would end a line", "一二" + c + "三四", 24, 0,
                       JFONT_ALIGN_LEFT, {"一二", c + "三四"}});
                check({name + " begins a line", "一二三" + c + "四", 24, 0, JFONT_ALIGN_LEFT,
                       {"一二三", c + "四"}});
            }
            ++walked;
        }
    }
    EXPECT_GT(walked, 80);
}

TEST_F(Box, LineBreakingCases)
{
    const Case cases[] = {
        // Sound marks go down with their kana.
        {"half-width mark after a full line", "ｱｲｶﾞｷ", 24, 0, JFONT_ALIGN_LEFT, {"ｱｲ", "ｶﾞｷ"}},
        {"two marks after a full line", "ｱｲｶﾞﾟｷ", 24, 0, JFONT_ALIGN_LEFT, {"ｱｲ", "ｶﾞﾟ", "ｷ"}},
        {"combining mark after a full line", "一二ん\u3099三", 24, 0, JFONT_ALIGN_LEFT,
         {"一二", "ん\u3099三"}},
        // Runs that kinsoku holds together go down whole.
        {"pushed-out run", "一二三「四」。五", 32, 0, JFONT_ALIGN_LEFT, {"一二三", "「四」。", "五"}},
        {"half-width pushed-out run", "ｱｲｳ｢ｴ｣｡ｵ", 32, 0, JFONT_ALIGN_LEFT, {"ｱｲｳ", "｢ｴ｣｡", "ｵ"}},
        {"a run wider than the line breaks at the width", "一」」」」", 24, 0, JFONT_ALIGN_LEFT,
         {"一」」", "」」"}},
        {"opening bracket before a space stays with what follows", "一「 二三", 24, 0,
         JFONT_ALIGN_LEFT, {"一", "「 二", "三"}},
        // Western words.
        {"a word that fits goes down whole", "ab cdef", 32, 0, JFONT_ALIGN_LEFT, {"ab", "cdef"}},
        {"a word wider than the box breaks at the width", "abcdefgh ij", 24, 0,
         JFONT_ALIGN_LEFT, {"abc", "def", "gh", "ij"}},
        {"punctuation is part of its word", "(a.b) c", 40, 0, JFONT_ALIGN_LEFT, {"(a.b)", "c"}},
        {"Japanese then Western", "一二abc", 32, 0, JFONT_ALIGN_LEFT, {"一二", "abc"}},
        {"Western then Japanese", "abc一」", 32, 0, JFONT_ALIGN_LEFT, {"abc", "一」"}},
        // Spaces.
        {"spaces at the break are not drawn nor aligned", "ab   cd", 24, 0, JFONT_ALIGN_RIGHT,
         {"ab", "cd"}},
        {"spaces within a line are drawn", "a b", 24, 0, JFONT_ALIGN_LEFT, {"a b"}},
        {"spaces at the text's end are not drawn", "ab  ", 40, 0, JFONT_ALIGN_RIGHT, {"ab"}},
        {"leading spaces are an indent", "  ab\n  cd", 48, 0, JFONT_ALIGN_LEFT, {"  ab", "  cd"}},
        {"the ideographic space breaks like a space", "一二\u3000三四", 24, 0,
         JFONT_ALIGN_CENTER, {"一二", "三四"}},
        // Line feeds.
        {"line feed", "ab\ncd", 80, 0, JFONT_ALIGN_LEFT, {"ab", "cd"}},
        {"a line feed at the end adds no line", "ab\n", 80, 0, JFONT_ALIGN_LEFT, {"ab"}},
        {"further line feeds add empty lines", "ab\n\n\ncd\n\n", 80, 0, JFONT_ALIGN_LEFT,
         {"ab", "", "", "cd", ""}},
        {"a lone line feed is one empty line", "\n", 80, 0, JFONT_ALIGN_LEFT, {""}},
        {"a line feed breaks before a closing bracket too", "一\n」", 80, 0, JFONT_ALIGN_LEFT,
         {"一", "」"}},
        {"the empty text", "", 80, 0, JFONT_ALIGN_LEFT, {}},
        // Alignment within the box's width.
        {"left", "abc", 80, 0, JFONT_ALIGN_LEFT, {"abc"}},
        {"centre", "abc", 80, 0, JFONT_ALIGN_CENTER, {"abc"}},
        {"right", "abc", 80, 0, JFONT_ALIGN_RIGHT, {"abc"}},
        {"centre with an odd spare width", "一二三四", 27, 0, JFONT_ALIGN_CENTER, {"一二三", "四"}},
        {"an unknown alignment is left", "abc", 80, 0, 7, {"abc"}},
        // Boxes too low or too narrow.
        {"a box too low draws the lines that fit", "ab\ncd\nef\ngh", 80, 20, JFONT_ALIGN_LEFT,
         {"ab", "cd"}, 4},
        {"a box lower than a line draws nothing", "ab\ncd\nef\ngh", 80, 7, JFONT_ALIGN_LEFT,
         {}, 4},
        {"a box exactly two lines high", "ab cd ef", 16, 16, JFONT_ALIGN_LEFT, {"ab", "cd"}, 3},
        {"a box narrower than a cell holds one character a line", "ab", 5, 0,
         JFONT_ALIGN_RIGHT, {"a", "b"}},
        {"a box of width 0", "一」", 0, 0, JFONT_ALIGN_CENTER, {"一", "」"}},
    };
    for (const Case& c : cases)
        check(c);
}

TEST_F(Box, NullBoxAndNullSurface)
{
    EXPECT_EQ(sdl_jfont_box_utf8(actual, nullptr, JFONT_ALIGN_LEFT, "%s", "ab"), 0);
    EXPECT_EQ(test::compare(actual, expected, "null_box"), "");
    const SDL_Rect box{0, 0, 16, 8};
    EXPECT_EQ(sdl_jfont_box_utf8(nullptr, &box, JFONT_ALIGN_LEFT, "%s", "ab cd ef"), 3);
}

TEST_F(Box, FormatsItsArguments)
{
    const SDL_Rect box{box_x, box_y, 80, 0};
    EXPECT_EQ(sdl_jfont_box_utf8(actual, &box, JFONT_ALIGN_LEFT, "%s %d", "ab", 12), 1);
    int w = 0, h = 0;
    sdl_jfont_box_size_utf8(&w, &h, 24, "%s%c", "abc ", 'd');
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 16);
    sdl_jfont_box_size_utf8(nullptr, nullptr, 16, "%s", "abc");
    EXPECT_EQ(read_line({"", "ab 12", 80, 0, JFONT_ALIGN_LEFT, {"ab 12"}}, 0), "ab 12");
}

// The table itself: every member's lookup gives its class, ranges give the
// rest, and no character is in two classes.
TEST(BreakTable, LookupsAgreeWithTheTable)
{
    std::set<char32_t> listed;
    for (const auto& entry : jfont_break_table)
        for (const char32_t m : entry.members) {
            EXPECT_TRUE(listed.insert(m).second) << "U+" << std::hex << std::uint32_t(m) << " twice";
            EXPECT_EQ(jfont_break_props_of(m).cls, entry.cls) << "U+" << std::hex << std::uint32_t(m);
            EXPECT_EQ(jfont_break_props_of(m).japanese, jfont_is_japanese(m));
        }
    for (char32_t c = 0; c < 0x30000; ++c) {
        if (listed.count(c))
            continue;
        const auto want = jfont_is_japanese(c) ? jfont_break_class::ideographic
                                                : jfont_break_class::word;
        ASSERT_EQ(jfont_break_props_of(c).cls, want) << "U+" << std::hex << std::uint32_t(c);
    }
    // A few that a reader of the standard would look for first.
    EXPECT_EQ(jfont_break_props_of(U'。').cls, jfont_break_class::full_stop);
    EXPECT_EQ(jfont_break_props_of(U'ｯ').cls, jfont_break_class::small_kana);
    EXPECT_EQ(jfont_break_props_of(U'ー').cls, jfont_break_class::prolonged);
    EXPECT_EQ(jfont_break_props_of(U'々').cls, jfont_break_class::iteration);
    EXPECT_EQ(jfont_break_props_of(U'\u309A').cls, jfont_break_class::sound_mark);
    EXPECT_EQ(jfont_break_props_of(U'｢').cls, jfont_break_class::opening);
    EXPECT_TRUE(jfont_break_props_of(U'ｱ').japanese);
    EXPECT_TRUE(jfont_break_props_of(U'漢').japanese);
    EXPECT_FALSE(jfont_break_props_of(U'é').japanese);
}

} // namespace
