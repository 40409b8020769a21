// Boxes of UTF-8 text on real surfaces: where lines break, what each line
// holds and where it stands, read back cell by cell from what was drawn.
// The expected glyph of each character comes from the library's own unit
// mapping and fixture sheets in which every cell differs, so the cases hold
// whichever characters the full-width sheet has. The break table itself is
// checked against Unicode's data (break_classes.py).
#include "break_classes.h"
#include "jfont.h"
#include "font/face.h"
#include "font/glyph.h"
#include "layout/line_break.h"
#include "support/sources.h"
#include "support/surfaces.h"
#include "support/utf8.h"
#include "text/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A character as Unicode names its code: U+30FC.
std::string code_name(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// The units of UTF-8 text, as the library reads them.
std::vector<jfont_unit> units_of(const std::string& text)
{
    std::vector<jfont_unit> units(text.size());
    units.resize(jfont_decode_utf8(text.c_str(), test::sheets_source(), units.data()));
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
        return g.face == jfont_byte_face ? sheet : kanji;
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
        const jfont_grid grid = jfont_grid_of(g.face);
        test::paint_cell(cell, sheet_of(g), grid.column_of(g.index) * 8, grid.row_of(g.index) * 8, 0, 0);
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
            for (std::size_t k = 0; k < units.size(); ++k) {
                const jfont_glyph& g = units[k].glyph;
                const jfont_grid grid = jfont_grid_of(g.face);
                test::paint_cell(expected, sheet_of(g), grid.column_of(g.index) * 8, grid.row_of(g.index) * 8,
                                 box_x + indent(c, int(units.size())) + 8 * int(k), box_y + 8 * int(i));
            }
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
    const std::set<jfont_break_class> never_first = {closing,   dividing,  middle_dot,
                                                     full_stop, comma,     hyphen,
                                                     iteration, prolonged, small_kana,
                                                     sound_mark};
    const std::set<jfont_break_class> never_last = {opening};
    const std::set<jfont_break_class> walked_below = {
        space, line_feed, digit, fullwidth_digit, fullwidth_letter, inseparable, prefix, postfix};
    int walked = 0;
    for (const auto& entry : jfont_break_table) {
        const bool first = never_first.count(entry.cls), last = never_last.count(entry.cls);
        if (!first && !last) {
            EXPECT_TRUE(walked_below.count(entry.cls)) << "a class not walked";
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

// Every member of the classes that keep neighbours together, where a line
// would part them: leaders and dashes with each other, a prefixed
// abbreviation with the number after it and a postfixed one with the number
// before it, full-width letters and digits with each other, and a digit
// separator inside a full-width number. Each goes down whole; beside a kanji
// instead, the same character lets the line break.
TEST_F(Box, EveryMemberKeptWithItsNeighbour)
{
    using enum jfont_break_class;
    auto members = [](jfont_break_class cls) {
        for (const auto& entry : jfont_break_table)
            if (entry.cls == cls)
                return entry.members;
        return std::u32string_view{};
    };
    auto name = [](char32_t a) { return "U+" + std::to_string(std::uint32_t(a)); };
    int walked = 0;
    for (const char32_t a : members(inseparable))
        for (const char32_t b : members(inseparable)) {
            const std::string pair = test::utf8_of(a) + test::utf8_of(b);
            check({name(a) + " " + name(b) + " would be parted", "一二" + pair + "三", 24, 0,
                   JFONT_ALIGN_LEFT, {"一二", pair + "三"}});
            ++walked;
        }
    for (const char32_t m : members(prefix)) {
        const std::string c = test::utf8_of(m);
        for (const std::string number : {"1", "１"})
            check({name(m) + " before " + number, "一二" + c + number, 24, 0, JFONT_ALIGN_LEFT,
                   {"一二", c + number}});
        check({name(m) + " before a kanji", "一二" + c + "三", 24, 0, JFONT_ALIGN_LEFT,
               {"一二" + c, "三"}});
        ++walked;
    }
    for (const char32_t m : members(postfix)) {
        const std::string c = test::utf8_of(m);
        for (const std::string number : {"1", "１"})
            check({name(m) + " after " + number, "一二" + number + c, 24, 0, JFONT_ALIGN_LEFT,
                   {"一二", number + c}});
        check({name(m) + " after a kanji", "一二三" + c, 24, 0, JFONT_ALIGN_LEFT,
               {"一二三", c}});
        ++walked;
    }
    for (const auto cls : {fullwidth_digit, fullwidth_letter})
        for (const char32_t m : members(cls)) {
            const std::string c = test::utf8_of(m);
            check({name(m) + " twice", "一二" + c + c, 24, 0, JFONT_ALIGN_LEFT, {"一二", c + c}});
            check({name(m) + " after Ｍ", "一二Ｍ" + c, 24, 0, JFONT_ALIGN_LEFT,
                   {"一二", "Ｍ" + c}});
            ++walked;
        }
    for (const char32_t m : jfont_digit_separators) {
        const std::string c = test::utf8_of(m);
        check({name(m) + " between full-width digits", "一二３" + c + "４", 32, 0,
               JFONT_ALIGN_LEFT, {"一二", "３" + c + "４"}});
        check({name(m) + " after a kanji", "一二三" + c + "４", 32, 0, JFONT_ALIGN_LEFT,
               {"一二三" + c, "４"}});
        ++walked;
    }
    EXPECT_GT(walked, 170);
}

// The cases of Japanese text set wrongly by a first, simpler kinsoku, each as
// JLREQ and a reader would break it, at a width where the text would be
// parted there.
TEST_F(Box, JapaneseLayoutRequirements)
{
    const Case cases[] = {
        // Leaders and dashes (cl-08) are never parted.
        {"…… at a line's end", "覚えておる……。", 48, 0, JFONT_ALIGN_LEFT,
         {"覚えておる", "……。"}},
        {"…… before a closing bracket", "「そうか……」", 48, 0, JFONT_ALIGN_LEFT,
         {"「そうか", "……」"}},
        {"―― as a dash", "戦おうとしているのです――彼の", 96, 0, JFONT_ALIGN_LEFT,
         {"戦おうとしているのです", "――彼の"}},
        {"—— as Windows reads the dash", "のです——彼", 32, 0, JFONT_ALIGN_LEFT,
         {"のです", "——彼"}},
        {"‥‥ in a line of its own", "一‥‥", 16, 0, JFONT_ALIGN_LEFT, {"一", "‥‥"}},
        // General Punctuation between letters is part of the Western word.
        {"a curly apostrophe in a name", "彼女はLi’sar", 48, 0, JFONT_ALIGN_LEFT,
         {"彼女は", "Li’sar"}},
        {"a possessive", "名はKonrad’sだ", 72, 0, JFONT_ALIGN_LEFT, {"名は", "Konrad’sだ"}},
        {"an en dash between digits", "範囲は0–6です", 40, 0, JFONT_ALIGN_LEFT,
         {"範囲は", "0–6です"}},
        {"a hyphen between letters", "型はX‐Wingだ", 48, 0, JFONT_ALIGN_LEFT,
         {"型は", "X‐Wing", "だ"}},
        {"curly quotes round a word", "語“well”を", 48, 0, JFONT_ALIGN_LEFT,
         {"語", "“well”", "を"}},
        // Hyphens (cl-03) never begin a line.
        {"a wave dash", "一二三〜四", 24, 0, JFONT_ALIGN_LEFT, {"一二", "三〜四"}},
        // ASCII : and ; close like their full-width forms.
        {"a colon after Japanese", "例外がある: long int", 40, 0, JFONT_ALIGN_LEFT,
         {"例外があ", "る:", "long", "int"}},
        {"a semicolon after Japanese", "値を返す; 他は", 32, 0, JFONT_ALIGN_LEFT,
         {"値を返", "す; 他", "は"}},
        // Numbers stay with their units (cl-12, cl-13) and their own digits.
        {"℃ after its number", "気温は25℃です", 40, 0, JFONT_ALIGN_LEFT, {"気温は", "25℃です"}},
        {"￥ before its number", "価格は￥1,980です", 48, 0, JFONT_ALIGN_LEFT,
         {"価格は", "￥1,980", "です"}},
        {"％ after full-width digits", "ＨＰが１００％回復する", 48, 0, JFONT_ALIGN_LEFT,
         {"ＨＰが", "１００％回復", "する"}},
        {"full-width digits of a date", "２０２４年１２月", 48, 0, JFONT_ALIGN_LEFT,
         {"２０２４年", "１２月"}},
        {"a full-width decimal", "円周率は３．１４です", 56, 0, JFONT_ALIGN_LEFT,
         {"円周率は", "３．１４です"}},
        {"full-width letters", "残りのＭＰは", 32, 0, JFONT_ALIGN_LEFT, {"残りの", "ＭＰは"}},
        // A Western word wider than the line breaks after / and after a -
        // between letters, and at the width only where neither is found.
        {"a URL", "https://www.example.com/a-long-name", 96, 0, JFONT_ALIGN_LEFT,
         {"https://", "www.example.", "com/a-long-", "name"}},
        {"a path", "/usr/share/doc/jfont", 80, 0, JFONT_ALIGN_LEFT,
         {"/usr/", "share/doc/", "jfont"}},
        {"a - not between letters", "abc-+defgh", 40, 0, JFONT_ALIGN_LEFT, {"abc-+", "defgh"}},
        {"a word that fits is not broken inside", "ab a-b/c", 40, 0, JFONT_ALIGN_LEFT,
         {"ab", "a-b/c"}},
        {"leaders after a word wider than the line", "「Delfador……あの", 80, 0,
         JFONT_ALIGN_LEFT, {"「Delfador", "……あの"}},
        {"leaders wider than the line", "一……………", 32, 0, JFONT_ALIGN_LEFT,
         {"一", "…………", "…"}},
    };
    for (const Case& c : cases)
        check(c);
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
        {"an en space breaks like a space", "ab\u2002cd", 24, 0, JFONT_ALIGN_LEFT, {"ab", "cd"}},
        {"so does the zero width space", "abc\u200Bdef", 24, 0, JFONT_ALIGN_LEFT,
         {"abc", "def"}},
        {"the figure space does not", "12\u20073456", 32, 0, JFONT_ALIGN_LEFT,
         {"12\u20073", "456"}},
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

// The table against Unicode's data (break_classes.py derives it at build
// time): every character Japanese or Western as Unicode's widths and line
// breaking classes make it, every member in a class that Unicode lets it
// be in, every character that Unicode puts in the classes of small kana,
// leaders and full-width letters listed there, none listed twice, and every
// character that the table does not list ideographic or a word by its side.
TEST(BreakTable, AgreesWithUnicode)
{
    std::map<char32_t, jfont_break_class> listed;
    for (const auto& entry : jfont_break_table)
        for (const char32_t m : entry.members) {
            EXPECT_TRUE(listed.emplace(m, entry.cls).second) << code_name(m) << " twice";
            EXPECT_EQ(jfont_break_props_of(m).cls, entry.cls) << code_name(m);
            const auto* allowed = std::lower_bound(
                std::begin(unicode_allowed_classes), std::end(unicode_allowed_classes), m,
                [](const unicode_allowed& a, char32_t c) { return a.code < c; });
            const bool any = allowed != std::end(unicode_allowed_classes) && allowed->code == m;
            EXPECT_TRUE(any && (allowed->classes & bit(entry.cls)))
                << code_name(m) << " is in a class that Unicode's data does not allow it";
        }
    for (const unicode_member& m : unicode_required_members) {
        const auto at = listed.find(m.code);
        EXPECT_TRUE(at != listed.end() && at->second == m.cls)
            << code_name(m.code) << " " << m.name << " is not where Unicode puts it";
    }
    int wrong = 0, walked = 0;
    for (const unicode_run& run : unicode_runs)
        for (char32_t c = run.first; c <= run.last; ++c, ++walked)
            if (jfont_break_props_of(c).japanese != run.japanese && ++wrong <= 20)
                ADD_FAILURE() << code_name(c) << " is " << (run.japanese ? "Japanese" : "Western")
                              << " to Unicode";
    EXPECT_EQ(wrong, 0) << "characters on the wrong side";
    EXPECT_GT(walked, 100000);
    for (char32_t c = 0; c < 0x30000; ++c) {
        if (listed.count(c))
            continue;
        const jfont_break_props props = jfont_break_props_of(c);
        ASSERT_EQ(props.cls, props.japanese ? jfont_break_class::ideographic
                                            : jfont_break_class::word)
            << code_name(c);
    }
    // A few that a reader of the standard would look for first.
    EXPECT_EQ(jfont_break_props_of(U'。').cls, jfont_break_class::full_stop);
    EXPECT_EQ(jfont_break_props_of(U'ｯ').cls, jfont_break_class::small_kana);
    EXPECT_EQ(jfont_break_props_of(U'ー').cls, jfont_break_class::prolonged);
    EXPECT_EQ(jfont_break_props_of(U'々').cls, jfont_break_class::iteration);
    EXPECT_EQ(jfont_break_props_of(U'\u309A').cls, jfont_break_class::sound_mark);
    EXPECT_EQ(jfont_break_props_of(U'｢').cls, jfont_break_class::opening);
    EXPECT_EQ(jfont_break_props_of(U'…').cls, jfont_break_class::inseparable);
    EXPECT_TRUE(jfont_break_props_of(U'ｱ').japanese);
    EXPECT_TRUE(jfont_break_props_of(U'漢').japanese);
    EXPECT_FALSE(jfont_break_props_of(U'é').japanese);
    EXPECT_FALSE(jfont_break_props_of(U'’').japanese);
}

} // namespace
