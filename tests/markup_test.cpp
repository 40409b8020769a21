// Colour markup on real surfaces: a box drawn with JFONT_MARKUP equals the
// same text drawn in pieces by sdl_jfont_print_utf8, each piece in its
// colour set by sdl_jfont_color, for every form of markup, well-formed and
// malformed (which draws as the text it is), at scales and with effects, on
// palettised and true-colour sheets. Then the edges: the parser never reads
// past the text, the colours are given back after the call, and a page's
// arguments at their limits.
#include "jfont.h"
#include "support/sources.h"
#include "support/surfaces.h"
#include "text/units.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Rgb {
    Uint8 r, g, b;
};

// A piece of what is drawn: its text on a line of the box, in a colour or
// in the colour outside the markup.
struct Piece {
    std::string text;
    std::optional<Rgb> colour;
    int line = 0;
};

struct Case {
    const char* name;
    std::string marked;
    std::vector<Piece> pieces;
    int cells = 50; // the box's width in cells
};

constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, gold{255, 216, 0};

std::string sixteen_colours()
{
    std::string s;
    for (int i = 0; i < 16; ++i) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "{color=#0000%02X}%c{/color}", 0xC1 + i, 'a' + i);
        s += tag;
    }
    return s;
}

std::vector<Piece> fifteen_then_text()
{
    std::vector<Piece> pieces;
    for (int i = 0; i < 15; ++i)
        pieces.push_back({std::string(1, char('a' + i)), Rgb{0, 0, Uint8(0xC1 + i)}});
    pieces.push_back({"{color=#0000D0}p{/color}", std::nullopt});
    return pieces;
}

const Case cases[] = {
    // Well-formed.
    {"a_word", "A{color=#FF0000}BC{/color}D", {{"A", {}}, {"BC", red}, {"D", {}}}},
    {"nested", "a{color=#FF0000}b{color=#00FF00}c{/color}d{/color}e",
     {{"a", {}}, {"b", red}, {"c", green}, {"d", red}, {"e", {}}}},
    {"lower_case_digits", "{color=#ffd800}x{/color}y", {{"x", gold}, {"y", {}}}},
    {"kanji_and_kana", "【{color=#FFD800}長老{/color}】は{color=#00ff00}薬草{/color}を",
     {{"【", {}}, {"長老", gold}, {"】は", {}}, {"薬草", green}, {"を", {}}}},
    {"brace_doubled", "{{color=#FF0000}x", {{"{color=#FF0000}x", {}}}},
    {"brace_doubled_in_colour", "{color=#FF0000}a{{b{/color}{{", {{"a{b", red}, {"{", {}}}},
    {"open_to_the_end", "ab{color=#FF0000}cd", {{"ab", {}}, {"cd", red}}},
    {"tags_only", "{color=#FF0000}{/color}x", {{"x", {}}}},
    {"across_a_break", "AB{color=#FF0000}CDEF{/color}GH",
     {{"AB", {}}, {"CD", red}, {"EF", red, 1}, {"GH", {}, 1}}, 4},
    {"tag_at_a_break", "ABCD{color=#FF0000}EF", {{"ABCD", {}}, {"EF", red, 1}}, 4},
    {"tag_after_a_dropped_space", "AB {color=#FF0000}CD", {{"AB", {}}, {"CD", red, 1}}, 3},
    {"kinsoku_across_a_tag", "あいう{color=#FF0000}。{/color}え",
     {{"あい", {}}, {"う", {}, 1}, {"。", red, 1}, {"え", {}, 1}}, 3},
    {"a_kana_and_its_mark", "{color=#FF0000}か\u3099{/color}", {{"が", red}}},
    // Malformed: drawn as the text it is.
    {"unknown_tag", "{colour=#FF0000}x", {{"{colour=#FF0000}x", {}}}},
    {"upper_case_tag", "{COLOR=#FF0000}x", {{"{COLOR=#FF0000}x", {}}}},
    {"five_digits", "{color=#FF000}x", {{"{color=#FF000}x", {}}}},
    {"seven_digits", "{color=#FF00000}x", {{"{color=#FF00000}x", {}}}},
    {"not_hex", "{color=#GG0000}x", {{"{color=#GG0000}x", {}}}},
    {"no_hash", "{color=FF0000}x", {{"{color=FF0000}x", {}}}},
    {"a_space_inside", "{color= #FF0000}x{color=#FF0000 }", {{"{color= #FF0000}x{color=#FF0000 }", {}}}},
    {"never_closed", "a{color=#FF0000", {{"a{color=#FF0000", {}}}},
    {"brace_at_the_end", "ab{", {{"ab{", {}}}},
    {"empty_tag", "{}x", {{"{}x", {}}}},
    {"close_with_nothing_open", "a{/color}b", {{"a{/color}b", {}}}},
    {"close_never_closed", "{color=#FF0000}a{/color", {{"a{/color", red}}},
    {"close_malformed", "{color=#FF0000}a{/colour}b", {{"a{/colour}b", red}}},
    {"fifth_colour_open",
     "{color=#010101}{color=#020202}{color=#030303}{color=#040404}{color=#050505}x{/color}y",
     {{"{color=#050505}x", Rgb{4, 4, 4}}, {"y", Rgb{3, 3, 3}}}},
    {"sixteenth_colour", sixteen_colours(), fifteen_then_text()},
};

// How a case is drawn: at a scale, with an effect, with or without a colour
// set outside the markup, on the palettised byte sheet or a true-colour one
// (whose text keeps its colours).
struct Style {
    const char* name;
    int scale, effect;
    std::optional<Rgb> outside;
    bool true_colour_bytes = false;
};

const Style styles[] = {
    {"plain", 1, JFONT_EFFECT_NONE, {}},
    {"outside_colour", 1, JFONT_EFFECT_NONE, Rgb{0, 200, 255}},
    {"scale_2_outline", 2, JFONT_EFFECT_OUTLINE, {}},
    {"scale_3_shadow_outside_colour", 3, JFONT_EFFECT_SHADOW, Rgb{90, 90, 255}},
    {"true_colour_byte_sheet", 1, JFONT_EFFECT_NONE, {}, true},
    {"true_colour_byte_sheet_scale_2_outline", 2, JFONT_EFFECT_OUTLINE, {}, true},
};

class Markup : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        SDL_Surface* byte = test::make_fixture_sheet(true);
        SDL_Surface* rgb = test::make_fixture_sheet(false);
        SDL_Surface* kanji = test::make_fixture_kanji_sheet();
        byte_path = test::save_temp_bmp(byte, "markup-fixture8.bmp");
        rgb_path = test::save_temp_bmp(rgb, "markup-fixture24.bmp");
        kanji_path = test::save_temp_bmp(kanji, "markup-fixture-kanji.bmp");
        test::free_surface(byte);
        test::free_surface(rgb);
        test::free_surface(kanji);
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_scale(1);
        sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
        sdl_jfont_quit();
        SDL_Quit();
    }

    static void set_outside(const Style& s)
    {
        sdl_jfont_color_reset();
        if (s.outside)
            sdl_jfont_color(s.outside->r, s.outside->g, s.outside->b);
    }

    static inline std::string byte_path, rgb_path, kanji_path;
};

TEST_F(Markup, DrawsWhatTheTextDrawsInPiecesOfItsColours)
{
    constexpr int x0 = 12, y0 = 10;
    for (const Style& style : styles) {
        SCOPED_TRACE(style.name);
        ASSERT_EQ(sdl_jfont_load(style.true_colour_bytes ? rgb_path.c_str() : byte_path.c_str()), 0);
        ASSERT_EQ(sdl_jfont_load_kanji(kanji_path.c_str()), 0);
        const int n = style.scale, cell = 8 * n;
        ASSERT_EQ(sdl_jfont_scale(n), 0);
        SDL_Surface* actual = test::make_display(60 * cell, 5 * cell);
        SDL_Surface* expected = test::make_display(60 * cell, 5 * cell);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            test::fill_rect(actual, nullptr, test::navy);
            test::fill_rect(expected, nullptr, test::navy);
            ASSERT_EQ(sdl_jfont_effect(style.effect, 0, 0, 0), 0);
            set_outside(style);
            const SDL_Rect box{x0, y0, Uint16(c.cells * cell), 0};
            const int lines = sdl_jfont_box_utf8(actual, &box, JFONT_ALIGN_LEFT | JFONT_MARKUP, "%s",
                                                 c.marked.c_str());
            EXPECT_EQ(lines, c.pieces.back().line + 1);

            // The pieces: first the effects of all (drawn under every glyph
            // by one call), then each piece's glyphs in its colour.
            for (const bool glyphs : {false, true}) {
                if (!glyphs && style.effect == JFONT_EFFECT_NONE)
                    continue;
                ASSERT_EQ(sdl_jfont_effect(glyphs ? JFONT_EFFECT_NONE : style.effect, 0, 0, 0), 0);
                int line = 0, at = 0;
                for (const Piece& p : c.pieces) {
                    if (p.line != line)
                        line = p.line, at = 0;
                    set_outside(style);
                    if (p.colour && glyphs)
                        sdl_jfont_color(p.colour->r, p.colour->g, p.colour->b);
                    sdl_jfont_print_utf8(expected, x0 + at, y0 + line * cell, "%s", p.text.c_str());
                    int w = 0;
                    sdl_jfont_size_utf8(&w, nullptr, "%s", p.text.c_str());
                    at += w;
                }
            }
            EXPECT_EQ(test::compare(actual, expected, std::string("markup-") + style.name + "-" + c.name), "");

            // The colours are the sheets' again after the call.
            ASSERT_EQ(sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0), 0);
            set_outside(style);
            test::fill_rect(expected, nullptr, test::navy);
            sdl_jfont_print_utf8(expected, 0, 0, "%s", "A漢");
            test::fill_rect(actual, nullptr, test::navy);
            sdl_jfont_box_utf8(actual, &box, JFONT_MARKUP, "%s", c.marked.c_str());
            test::fill_rect(actual, nullptr, test::navy);
            sdl_jfont_print_utf8(actual, 0, 0, "%s", "A漢");
            EXPECT_EQ(test::compare(actual, expected, std::string("markup-after-") + c.name), "");
            if (HasFailure())
                break;
        }
        test::free_surface(actual);
        test::free_surface(expected);
        if (HasFailure())
            break;
    }
}

// Without the flag, braces are text; with it, measuring and counting leave
// the tags out.
TEST_F(Markup, IsReadOnlyWhenAskedFor)
{
    ASSERT_EQ(sdl_jfont_load(byte_path.c_str()), 0);
    ASSERT_EQ(sdl_jfont_load_kanji(kanji_path.c_str()), 0);
    ASSERT_EQ(sdl_jfont_scale(1), 0);
    ASSERT_EQ(sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0), 0);
    sdl_jfont_color_reset();
    const char* marked = "A{color=#FF0000}B{/color}{{";
    SDL_Surface* actual = test::make_display(400, 16);
    SDL_Surface* expected = test::make_display(400, 16);
    const SDL_Rect box{0, 0, 400, 0};
    sdl_jfont_box_utf8(actual, &box, JFONT_ALIGN_LEFT, "%s", marked);
    sdl_jfont_print_utf8(expected, 0, 0, "%s", marked);
    EXPECT_EQ(test::compare(actual, expected, "markup-not-asked-for"), "");
    int w = 0, h = 0;
    sdl_jfont_box_size_flags_utf8(&w, &h, 400, JFONT_MARKUP, "%s", marked);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 8);
    sdl_jfont_box_size_flags_utf8(&w, &h, 400, 0, "%s", marked);
    EXPECT_EQ(w, 8 * int(std::strlen(marked)));
    EXPECT_EQ(sdl_jfont_box_chars_utf8(400, JFONT_MARKUP, -1, "%s", marked), 3);
    EXPECT_EQ(sdl_jfont_box_chars_utf8(400, 0, -1, "%s", marked), int(std::strlen(marked)));
    test::free_surface(actual);
    test::free_surface(expected);
}

// Every beginning of every tag, alone in a buffer of exactly its size (so
// that AddressSanitizer sees a read past it): a whole tag takes no unit and
// "{{" one, anything shorter is as many units as it has bytes.
TEST(MarkupParser, ReadsNothingPastTheText)
{
    for (const std::string tag : {"{color=#A0b0C0}", "{/color}", "{{"}) {
        for (std::size_t length = 1; length <= tag.size(); ++length) {
            SCOPED_TRACE(tag.substr(0, length));
            const std::unique_ptr<char[]> text(new char[length + 1]);
            std::memcpy(text.get(), tag.data(), length);
            text[length] = '\0';
            std::array<jfont_unit, 32> units;
            jfont_inks inks;
            // A close needs an open colour before it: the markup state
            // starts with one when the text is a close.
            std::string opened = tag == "{/color}" ? "{color=#000001}" : "";
            int want = int(length);
            if (length == tag.size())
                want = tag == "{{" ? 1 : 0;
            if (opened.empty()) {
                EXPECT_EQ(jfont_decode_utf8(text.get(), test::sheets_source(), units.data(), &inks), want);
            } else {
                const std::string whole = opened + std::string(text.get());
                const std::unique_ptr<char[]> both(new char[whole.size() + 1]);
                std::memcpy(both.get(), whole.c_str(), whole.size() + 1);
                EXPECT_EQ(jfont_decode_utf8(both.get(), test::sheets_source(), units.data(), &inks), want);
            }
        }
    }
}

// A page's limits: no box, no surface, lines before the first and past the
// last, and the cut of a whole speech at 4095 bytes.
TEST_F(Markup, APageAtItsLimits)
{
    ASSERT_EQ(sdl_jfont_load(byte_path.c_str()), 0);
    ASSERT_EQ(sdl_jfont_load_kanji(kanji_path.c_str()), 0);
    ASSERT_EQ(sdl_jfont_scale(1), 0);
    ASSERT_EQ(sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0), 0);
    sdl_jfont_color_reset();
    const char* text = "ABCD EFGH IJ";
    SDL_Surface* actual = test::make_display(64, 32);
    SDL_Surface* expected = test::make_display(64, 32);
    const SDL_Rect box{0, 0, 32, 16};
    EXPECT_EQ(sdl_jfont_box_page_utf8(actual, nullptr, 0, 0, -1, "%s", text), 0);
    EXPECT_EQ(sdl_jfont_box_page_utf8(nullptr, &box, 0, 1, 3, "%s", text), 3);
    // A first line below 0 is the first; past the last, nothing is drawn.
    EXPECT_EQ(sdl_jfont_box_page_utf8(actual, &box, 0, -5, -1, "%s", text), 3);
    sdl_jfont_box_utf8(expected, &box, 0, "%s", text);
    EXPECT_EQ(test::compare(actual, expected, "page-first-below-0"), "");
    test::fill_rect(actual, nullptr, test::navy);
    test::fill_rect(expected, nullptr, test::navy);
    EXPECT_EQ(sdl_jfont_box_page_utf8(actual, &box, 0, 3, -1, "%s", text), 3);
    EXPECT_EQ(test::compare(actual, expected, "page-past-the-last"), "");
    // The second page: its lines at the box's top, typed out from the four
    // cells of the first.
    sdl_jfont_box_page_utf8(actual, &box, 0, 1, 5, "%s", text);
    sdl_jfont_print_utf8(expected, 0, 0, "%s", "E");
    EXPECT_EQ(test::compare(actual, expected, "page-second"), "");
    // A line typed out in part keeps the place of its whole width: centred
    // in 5 cells, "AB" stands a cell and a half in, "A" alone as well; and
    // right-aligned "CDEFG" whole, its first two shown where they stand.
    const SDL_Rect five{0, 0, 40, 0};
    for (const int align : {JFONT_ALIGN_CENTER, JFONT_ALIGN_RIGHT}) {
        SCOPED_TRACE(align);
        test::fill_rect(actual, nullptr, test::navy);
        test::fill_rect(expected, nullptr, test::navy);
        sdl_jfont_box_page_utf8(actual, &five, align, 0, 4, "%s", "AB CDEFG");
        sdl_jfont_print_utf8(expected, align == JFONT_ALIGN_CENTER ? 12 : 24, 0, "AB");
        sdl_jfont_print_utf8(expected, 0, 8, "CD");
        EXPECT_EQ(test::compare(actual, expected, "page-aligned-by-the-whole-line"), "");
    }
    EXPECT_EQ(sdl_jfont_box_chars_utf8(32, 0, 0, "%s", text), 0);
    EXPECT_EQ(sdl_jfont_box_chars_utf8(32, 0, 1, "%s", text), 4);
    EXPECT_EQ(sdl_jfont_box_chars_utf8(32, 0, 2, "%s", text), 8);
    EXPECT_EQ(sdl_jfont_box_chars_utf8(32, 0, 99, "%s", text), 10);
    EXPECT_EQ(sdl_jfont_box_chars_utf8(32, 0, INT_MAX, "%s", text), 10);
    // A whole speech: 4095 bytes are counted, the rest cut.
    const std::string speech(5000, 'a');
    EXPECT_EQ(sdl_jfont_box_chars_utf8(8 * 64, 0, -1, "%s", speech.c_str()), 4095);
    const std::string kanji = [] {
        std::string s;
        for (int i = 0; i < 1400; ++i)
            s += "漢";
        return s;
    }();
    EXPECT_EQ(sdl_jfont_box_chars_utf8(8 * 64, 0, -1, "%s", kanji.c_str()), 1365);
    test::free_surface(actual);
    test::free_surface(expected);
}

} // namespace
