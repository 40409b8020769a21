// UTF-8 text on real SDL surfaces, read back cell by cell, with fixture
// sheets in which every cell of both sheets differs from every other and
// has ink on each of its edges: which sheet and cell each character draws,
// where lines break, and that measuring gives the box that drawing covers.
#include "jfont.h"
#include "font/kanji_map.h"
#include "support/surfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Sheets { both, byte_only, kanji_only, none };

// What a cell of an expected line shows: the character whose glyph is
// drawn there (the blank cell of controls as ' ', the replacements as U+3013
// or '?'), or nothing for a glyph whose sheet is not loaded.
constexpr char32_t nothing = 0;

struct Case {
    const char* name;
    Sheets sheets;
    int wrap; // with mprint false: sdl_jfont_print_utf8 and sdl_jfont_size_utf8
    bool mprint;
    std::string text; // UTF-8
    std::vector<std::u32string> lines;
    int w, h; // as measured
};

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

const std::string kan = "漢"; // three bytes in UTF-8

// The text's characters in lines of wrap 40.
std::vector<std::u32string> lines_of(const std::u32string& all)
{
    std::vector<std::u32string> lines;
    for (std::size_t i = 0; i < all.size(); i += 40)
        lines.push_back(all.substr(i, 40));
    return lines;
}

const Case cases[] = {
    // Which sheet draws what.
    {"ascii_half_width_and_full_width", Sheets::both, 0, false, "Aｱ漢字かな！", {U"Aｱ漢字かな！"}, 56, 8},
    {"full_width_stays_full_width", Sheets::both, 0, false, "ＡＢＣ１２３ア", {U"ＡＢＣ１２３ア"}, 56, 8},
    {"ideographic_space_from_the_full_width_sheet", Sheets::both, 0, false, "A　B", {U"A　B"}, 24, 8},
    {"greek_cyrillic_and_box_drawing", Sheets::both, 0, false, "αЖ┏━┓", {U"αЖ┏━┓"}, 40, 8},
    {"extras_beyond_jis", Sheets::both, 0, false, "①Ⅰ㈱♠╭¥㋿＂", {U"①Ⅰ㈱♠╭¥㋿＂"}, 64, 8},
    {"cp932_variants_draw_the_jis_glyph", Sheets::both, 0, false, "～〜－−∥‖￠¢￡£￢¬—―",
     {U"〜〜−−‖‖¢¢££¬¬――"}, 112, 8},
    {"controls_draw_the_blank_cell", Sheets::both, 0, false, "A\tB\nC\x7F\xC2\x85", {U"A B C  "}, 56, 8},
    {"characters_the_font_lacks", Sheets::both, 0, false, "é€😀", {U"〓〓〓"}, 24, 8},
    // A kana and a combining mark: one character when JIS has it composed.
    {"precomposed_voiced_and_semi_voiced", Sheets::both, 0, false,
     "か\u3099ハ\u309Aウ\u3099", {U"がパヴ"}, 24, 8},
    {"no_composed_form_in_jis", Sheets::both, 0, false, "う\u3099ワ\u3099か\u309A",
     {U"う゛ワ゛か゜"}, 48, 8},
    {"combining_marks_alone", Sheets::both, 0, false, "\u3099A\u309Aが\u3099", {U"゛A゜が゛"}, 40, 8},
    {"half_width_mark_after_full_width_kana", Sheets::both, 0, false, "か\uFF9E", {U"かﾞ"}, 16, 8},
    // Malformed UTF-8: one replacement per maximal subpart.
    {"malformed", Sheets::both, 0, false, "A\x80" "B\xE3\x81" "C\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80",
     {U"A〓B〓C〓〓〓〓〓〓〓〓〓"}, 112, 8},
    {"cut_short_at_the_end", Sheets::both, 0, false, "か\xE3\x82", {U"か〓"}, 16, 8},
    // The sound-mark rule on every sound mark.
    {"spacing_marks_stay_on_a_full_line", Sheets::both, 3, true, "あいう゛゜ﾞﾟえお",
     {U"あいう゛゜ﾞﾟ", U"えお"}, 56, 16},
    {"combining_mark_alone_stays_on_a_full_line", Sheets::both, 3, true, "あいか\u309Aえお",
     {U"あいか゜", U"えお"}, 32, 16},
    {"composed_kana_is_one_unit", Sheets::both, 2, true, "あか\u3099い", {U"あが", U"い"}, 16, 16},
    {"mark_within_a_line_is_a_glyph", Sheets::both, 4, true, "あ゛いうえお", {U"あ゛いう", U"えお"}, 32, 16},
    {"wrap_0_is_wrap_1", Sheets::both, 0, true, "あ゛い", {U"あ゛", U"い"}, 16, 16},
    {"empty", Sheets::both, 5, true, "", {}, 0, 0},
    // The 4095-byte cut never halves a character.
    {"cut_leaving_two_bytes_of_a_kanji", Sheets::both, 40, true, "A" + repeat(kan, 1365),
     lines_of(U"A" + std::u32string(1364, U'漢')), 320, 280},
    {"cut_leaving_one_byte_of_a_kanji", Sheets::both, 40, true, "AB" + repeat(kan, 1365),
     lines_of(U"AB" + std::u32string(1364, U'漢')), 320, 280},
    {"cut_after_a_whole_kanji", Sheets::both, 40, true, "ABC" + repeat(kan, 1365),
     lines_of(U"ABC" + std::u32string(1364, U'漢')), 320, 280},
    {"cut_in_a_four_byte_character", Sheets::both, 40, true, "AB" + repeat("😀", 1024),
     lines_of(U"AB" + std::u32string(1023, U'〓')), 320, 208},
    {"malformed_tail_at_the_cut_stays", Sheets::both, 40, true,
     repeat("A", 4093) + "\xE0\x80" "B", lines_of(std::u32string(4093, U'A') + U"〓〓"),
     320, 824},
    {"whole_at_4095_bytes", Sheets::both, 40, true, repeat("A", 4095),
     lines_of(std::u32string(4095, U'A')), 320, 824},
    // Fewer sheets: nothing fails, and measuring needs none.
    {"only_the_byte_sheet", Sheets::byte_only, 0, false, "Aか漢\x80ｱ", {U"A???ｱ"}, 40, 8},
    {"only_the_full_width_sheet", Sheets::kanji_only, 0, false, "Aか\x01\x80ｱ",
     {std::u32string{nothing} + U"か" + nothing + U"〓" + nothing}, 40, 8},
    {"no_sheet", Sheets::none, 2, true, "Aか漢", {{nothing, nothing}, {nothing}}, 16, 16},
};

class PrintUtf8 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        byte_sheet = test::make_fixture_sheet(true);
        kanji_sheet = test::make_fixture_kanji_sheet();
        byte_path = test::save_temp_bmp(byte_sheet, "utf8-fixture8.bmp");
        kanji_path = test::save_temp_bmp(kanji_sheet, "utf8-fixture-kanji.bmp");
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_quit();
        test::free_surface(byte_sheet);
        test::free_surface(kanji_sheet);
        SDL_Quit();
    }
    void SetUp() override
    {
        actual = test::make_display(width, height);
        expected = test::make_display(width, height);
    }
    void TearDown() override
    {
        test::free_surface(actual);
        test::free_surface(expected);
    }

    static void load(Sheets sheets)
    {
        sdl_jfont_quit();
        if (sheets == Sheets::both || sheets == Sheets::byte_only) {
            ASSERT_EQ(sdl_jfont_load(byte_path.c_str()), 0);
        }
        if (sheets == Sheets::both || sheets == Sheets::kanji_only) {
            ASSERT_EQ(sdl_jfont_load_kanji(kanji_path.c_str()), 0);
        }
    }

    // The sheet and the cell's corner in it that shown is drawn from, or
    // null when that sheet is not loaded (or shown is nothing).
    static SDL_Surface* cell_of(char32_t shown, Sheets sheets, int* sx, int* sy)
    {
        const bool byte = (shown >= 0x20 && shown < 0x7F) || (shown >= 0xFF61 && shown <= 0xFF9F);
        if (shown == nothing)
            return nullptr;
        if (byte) {
            const auto code = static_cast<unsigned char>(shown < 0x7F ? shown : shown - 0xFF61 + 0xA1);
            *sx = test::byte_cell(code).x, *sy = test::byte_cell(code).y;
            return sheets == Sheets::both || sheets == Sheets::byte_only ? byte_sheet : nullptr;
        }
        const int cell = jfont_kanji_cell(shown);
        EXPECT_GE(cell, 0) << "the table's character U+" << std::hex << unsigned(shown)
                           << " has no cell";
        *sx = cell % jfont_kanji_columns * 8, *sy = cell / jfont_kanji_columns * 8;
        return sheets == Sheets::both || sheets == Sheets::kanji_only ? kanji_sheet : nullptr;
    }

    static constexpr int width = 352, height = 840, x0 = 8, y0 = 8; // room for 4095 bytes in lines of 40
    static inline SDL_Surface *byte_sheet = nullptr, *kanji_sheet = nullptr;
    static inline std::string byte_path, kanji_path;
    SDL_Surface* actual = nullptr;
    SDL_Surface* expected = nullptr;
};

// The box around every pixel that is not navy, as {x, y, w, h}.
std::vector<int> drawn_box(SDL_Surface* s)
{
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((test::pixel(s, x, y) & 0xFFFFFF) != test::navy) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST_F(PrintUtf8, DrawsAndMeasuresEachCharacterFromItsSheet)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.sheets);
        test::fill_rect(actual, nullptr, test::navy);
        test::fill_rect(expected, nullptr, test::navy);
        int w = -1, h = -1;
        if (c.mprint) {
            sdl_jfont_mprint_utf8(actual, x0, y0, c.wrap, "%s", c.text.c_str());
            sdl_jfont_msize_utf8(&w, &h, c.wrap, "%s", c.text.c_str());
        } else {
            sdl_jfont_print_utf8(actual, x0, y0, "%s", c.text.c_str());
            sdl_jfont_size_utf8(&w, &h, "%s", c.text.c_str());
        }
        EXPECT_EQ(w, c.w) << "measured width";
        EXPECT_EQ(h, c.h) << "measured height";

        // Cell by cell: say which one is wrong, then check the whole surface.
        std::string wrong;
        for (std::size_t line = 0; line < c.lines.size(); ++line)
            for (std::size_t i = 0; i < c.lines[line].size(); ++i) {
                const int x = x0 + 8 * int(i), y = y0 + 8 * int(line);
                int sx = 0, sy = 0;
                SDL_Surface* sheet = cell_of(c.lines[line][i], c.sheets, &sx, &sy);
                if (sheet)
                    test::paint_cell(expected, sheet, sx, sy, x, y);
                // A cell that shows nothing is checked with the whole surface.
                if (sheet && !test::shows_cell(actual, x, y, sheet, sx, sy) && wrong.empty()) {
                    char b[96];
                    std::snprintf(b, sizeof b, "line %zu, cell %zu: want U+%04X", line + 1, i + 1,
                                  unsigned(c.lines[line][i]));
                    wrong = b;
                }
            }
        EXPECT_EQ(wrong, "");
        EXPECT_EQ(test::compare(actual, expected, c.name), "");
        if (c.sheets == Sheets::both) {
            const std::vector<int> want =
                c.w ? std::vector<int>{x0, y0, c.w, c.h} : std::vector<int>{0, 0, 0, 0};
            EXPECT_EQ(drawn_box(actual), want) << "the drawn box against the measured one";
        }
    }
}

TEST_F(PrintUtf8, FormatsItsArgumentsAndTheVaListForms)
{
    load(Sheets::both);
    sdl_jfont_print_utf8(actual, 0, 0, "%s%d", "点", 42);
    int w = -1, h = -1;
    sdl_jfont_size_utf8(&w, &h, "%s%d", "点", 42);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 8);
    sdl_jfont_msize_utf8(&w, nullptr, 1, "%s", "ab");
    EXPECT_EQ(w, 8);
    int sx, sy;
    ASSERT_EQ(cell_of(U'点', Sheets::both, &sx, &sy), kanji_sheet);
    EXPECT_TRUE(test::shows_cell(actual, 0, 0, kanji_sheet, sx, sy));
    EXPECT_TRUE(test::shows_cell(actual, 8, 0, byte_sheet, test::byte_cell('4').x,
                                 test::byte_cell('4').y));
}

// A full-width sheet that cannot be read leaves none loaded: its characters
// draw the first sheet's '?'.
TEST_F(PrintUtf8, AnUnreadableSheetLeavesTheReplacementOfTheFirst)
{
    load(Sheets::both);
    EXPECT_EQ(sdl_jfont_load_kanji("no-such-sheet.bmp"), -1);
    sdl_jfont_print_utf8(actual, 0, 0, "%s", "漢");
    EXPECT_TRUE(test::shows_cell(actual, 0, 0, byte_sheet, test::byte_cell('?').x,
                                 test::byte_cell('?').y));
}

} // namespace
