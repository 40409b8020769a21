// Two fonts and three styles in one frame, as fonts_test.cpp (on surfaces)
// and fonts_render_test.cpp (through renderers) draw it: the calls, each
// with its own font, style and place, and the tests' own painting of what
// they draw, glyph by glyph from the sheets' pixels, placed by the test.
#pragma once

#include "jfont.h"
#include "support/port.h"
#include "support/reference.h"
#include "support/surfaces.h"
#include "support/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace fonts {

inline constexpr int frame_w = 320, frame_h = 240;

struct Colour {
    bool set;
    Uint8 r, g, b;
};
inline constexpr Colour own{false, 0, 0, 0};

// A style as the test reads it; library_style gives it to the library.
struct Style {
    const char* name;
    int scale; // 0 as zeroed, which draws at 1
    test::Effect effect;
    Colour colour; // the glyphs', or the sheets' own
    int flags, spacing;
};

inline const Style styles[] = {
    {"zeroed", 0, test::no_effect, own, 0, 0},
    {"scale_2_yellow_outline_sky_text", 2, {JFONT_EFFECT_OUTLINE, 255, 216, 0}, {true, 80, 200, 255},
     JFONT_ALIGN_LEFT, 0},
    {"scale_3_magenta_shadow_markup_spaced_3", 3, {JFONT_EFFECT_SHADOW, 255, 0, 255}, own, JFONT_MARKUP,
     3},
};

inline sdl_jfont_style library_style(const Style& s)
{
    sdl_jfont_style style{};
    style.scale = s.scale;
    style.effect = s.effect.kind;
    if (s.colour.set)
        style.color = {s.colour.r, s.colour.g, s.colour.b, 255};
    style.effect_color = {s.effect.r, s.effect.g, s.effect.b, 0};
    style.flags = s.flags;
    style.line_spacing = s.spacing;
    return style;
}

// Font A, the shipped sheets (white ink); font B, the tests' fixture sheets,
// whose cells differ from each other and from the shipped ones.
enum Font { shipped, fixture };
inline const char* const font_names[] = {"A", "B"};

// One call of the frame: its font, style, box and text, and the lines that
// the test breaks it into by hand (markup tags kept, the spaces at a break
// dropped); no lines, the text is its one line.
struct Call {
    const char* name;
    Font font;
    int style;
    int x, y, w;
    std::u32string text;
    std::vector<std::u32string> lines;
};

inline const std::u32string mixed = U"Score 42 ｶﾀｶﾅ 漢字かな";
inline const std::u32string short_mixed = U"Ab ｱｲ 日本語";
// A box five cells of scale 3 wide: the markup's colour runs on across the
// first break, between two half-width katakana; the second line breaks at
// its space, which neither line draws.
inline const std::u32string boxed = U"かな{color=#40FF40}漢字ｶﾅ{/color}AB CD";
inline const std::vector<std::u32string> boxed_lines = {U"かな{color=#40FF40}漢字ｶ", U"ﾅ{/color}AB",
                                                         U"CD"};

// In the order drawn: each font and each style after another one.
inline const Call calls[] = {
    {"A_zeroed_point", shipped, 0, 4, 4, 0, mixed, {}},
    {"B_scale_2_outline_point", fixture, 1, 6, 18, 0, short_mixed, {}},
    {"A_scale_3_shadow_box", shipped, 2, 6, 44, 120, boxed, boxed_lines},
    {"B_zeroed_point", fixture, 0, 164, 4, 0, mixed, {}},
    {"A_scale_2_outline_point", shipped, 1, 164, 18, 0, short_mixed, {}},
    {"B_scale_3_shadow_box", fixture, 2, 164, 44, 120, boxed, boxed_lines},
};

// The full-width characters of the texts at their JIS X 0208 row and
// column (ku, ten): cell (ku - 1) * 94 + ten - 1 of the full-width sheet.
struct Jis {
    char32_t c;
    int ku, ten;
};
inline constexpr Jis jis[] = {
    {U'か', 4, 11}, {U'な', 4, 42}, {U'漢', 20, 33}, {U'字', 27, 90},
    {U'日', 38, 92}, {U'本', 43, 60}, {U'語', 24, 76},
};

// A character where the test's own layout puts it, in its colour.
struct Glyph {
    char32_t c;
    std::int64_t x, y;
    Colour colour;
};

// A call as the test lays it out: its glyphs, and what it takes.
struct Layout {
    std::vector<Glyph> glyphs;
    int w = 0, h = 0, lines = 0;
};

inline int hex_digit(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'A' && c <= U'F')
        return int(c - U'A') + 10;
    if (c >= U'a' && c <= U'f')
        return int(c - U'a') + 10;
    return -1;
}

// The {color=#RRGGBB} at line[i], read into *colour; false for anything else.
inline bool colour_tag(const std::u32string& line, std::size_t i, Colour* colour)
{
    const std::u32string open = U"{color=#";
    if (line.compare(i, open.size(), open) != 0 || i + open.size() + 7 > line.size() ||
        line[i + open.size() + 6] != U'}')
        return false;
    int v[6];
    for (int k = 0; k < 6; ++k)
        if ((v[k] = hex_digit(line[i + open.size() + std::size_t(k)])) < 0)
            return false;
    *colour = {true, Uint8(v[0] * 16 + v[1]), Uint8(v[2] * 16 + v[3]), Uint8(v[4] * 16 + v[5])};
    return true;
}

// Every character one cell, eight pixels times the scale from the last; each
// line that much and the spacing below the last; the colour the style's, or
// the innermost open tag's where the style reads markup.
inline Layout lay_out(const Call& call)
{
    const Style& style = styles[call.style];
    const int n = style.scale == 0 ? 1 : style.scale;
    const std::vector<std::u32string> lines = call.lines.empty() ? std::vector{call.text} : call.lines;
    std::vector<Colour> open{style.colour};
    Layout out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::u32string& line = lines[k];
        int cells = 0;
        for (std::size_t i = 0; i < line.size();) {
            Colour tagged;
            if ((style.flags & JFONT_MARKUP) && colour_tag(line, i, &tagged)) {
                open.push_back(tagged);
                i += 15;
                continue;
            }
            if ((style.flags & JFONT_MARKUP) && line.compare(i, 8, U"{/color}") == 0) {
                open.pop_back();
                i += 8;
                continue;
            }
            out.glyphs.push_back({line[i], call.x + std::int64_t{cells} * 8 * n,
                                  call.y + std::int64_t(k) * (8 * n + style.spacing), open.back()});
            ++cells;
            ++i;
        }
        out.w = std::max(out.w, cells * 8 * n);
    }
    out.lines = int(lines.size());
    out.h = out.lines * 8 * n + (out.lines - 1) * style.spacing;
    return out;
}

// The sheets that the painter reads for a font.
struct Sheets {
    SDL_Surface* byte;
    SDL_Surface* kanji;
};

// Where c's glyph lies in the font's sheets: ASCII and the half-width
// katakana U+FF61 to U+FF9F (bytes 0xA1 to 0xDF) in the byte sheet, at the
// cell that its generator gives each byte, the rest in the full-width sheet
// at its JIS cell. False for a character that the test's tables lack.
inline bool cell_of(const Sheets& sheets, char32_t c, test::Placed* p)
{
    if (c >= 0x20 && c < 0x7F) {
        const test::SheetCell cell = test::byte_cell(static_cast<unsigned char>(c));
        *p = {sheets.byte, cell.x, cell.y, 0, 0};
        return true;
    }
    if (c >= 0xFF61 && c <= 0xFF9F) {
        const test::SheetCell cell = test::byte_cell(static_cast<unsigned char>(0xA1 + (c - 0xFF61)));
        *p = {sheets.byte, cell.x, cell.y, 0, 0};
        return true;
    }
    for (const Jis& j : jis)
        if (j.c == c) {
            *p = {sheets.kanji, (j.ten - 1) * 8, (j.ku - 1) * 8, 0, 0};
            return true;
        }
    return false;
}

// Paints the call on dst as the library is to draw it.
inline void paint_call(SDL_Surface* dst, const Sheets& sheets, const Call& call)
{
    const Style& style = styles[call.style];
    std::vector<test::Placed> placed;
    for (const Glyph& g : lay_out(call).glyphs) {
        test::Placed p{};
        if (!cell_of(sheets, g.c, &p)) {
            ADD_FAILURE() << call.name << ": the test has no cell for U+" << std::hex << unsigned(g.c);
            continue;
        }
        // A sheet read wrong would leave nothing for the library to be held to.
        bool inked = false;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                inked |= test::ink(p.sheet, p.sx, p.sy, row, col);
        if (!inked && g.c != U' ')
            ADD_FAILURE() << call.name << ": the painter reads no ink in the cell of U+" << std::hex
                          << unsigned(g.c);
        p.x = g.x;
        p.y = g.y;
        p.coloured = g.colour.set;
        p.r = g.colour.r, p.g = g.colour.g, p.b = g.colour.b;
        placed.push_back(p);
    }
    test::paint_reference(dst, placed, style.scale == 0 ? 1 : style.scale, style.effect);
}

// "" when the extent is what the test lays out: its width, height and lines.
inline std::string same_extent(const Call& call, const sdl_jfont_extent& e)
{
    const Layout want = lay_out(call);
    if (e.w == want.w && e.h == want.h && e.lines == want.lines)
        return "";
    std::ostringstream out;
    out << call.name << ": extent " << e.w << " x " << e.h << " in " << e.lines << " lines, want "
        << want.w << " x " << want.h << " in " << want.lines;
    return out.str();
}

// The call's text in UTF-8, encoded by the test, and its box.
inline std::string utf8(const std::u32string& text)
{
    std::string out;
    for (const char32_t c : text)
        out += test::utf8_of(c);
    return out;
}

inline sdl_jfont_box box_of(const Call& call) { return {call.x, call.y, call.w, 0, 0, 0, 0}; }

// The order of the frame's calls: as listed, or last to first.
inline std::vector<const Call*> in_order(bool reversed)
{
    std::vector<const Call*> order;
    for (const Call& c : calls)
        order.push_back(&c);
    if (reversed)
        std::reverse(order.begin(), order.end());
    return order;
}

// The two fonts, open, and the sheets that the painter reads for each.
class Fonts : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        sheets[shipped] = {test::load_sheet(JFONT_SHEET_PATH), test::load_sheet(JFONT_KANJI_SHEET_PATH)};
        ASSERT_NE(sheets[shipped].byte, nullptr) << SDL_GetError();
        ASSERT_NE(sheets[shipped].kanji, nullptr) << SDL_GetError();
        sheets[fixture] = {test::make_fixture_sheet(true), test::make_fixture_kanji_sheet(true)};
        const std::string byte_path = test::save_temp_bmp(sheets[fixture].byte, "fonts-byte8.bmp");
        const std::string kanji_path = test::save_temp_bmp(sheets[fixture].kanji, "fonts-kanji8.bmp");
        opened[shipped] = sdl_jfont_open_sheets(JFONT_SHEET_PATH, JFONT_KANJI_SHEET_PATH);
        ASSERT_NE(opened[shipped], nullptr) << SDL_GetError();
        opened[fixture] = sdl_jfont_open_sheets(byte_path.c_str(), kanji_path.c_str());
        ASSERT_NE(opened[fixture], nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite()
    {
        for (sdl_jfont_font*& f : opened) {
            sdl_jfont_close(f);
            f = nullptr;
        }
        for (Sheets& s : sheets) {
            test::free_surface(s.byte);
            test::free_surface(s.kanji);
            s = {};
        }
        SDL_Quit();
    }

    static inline sdl_jfont_font* opened[2] = {};
    static inline Sheets sheets[2] = {};
};

// Draws the calls in order with draw, given sdl_jfont_draw's or
// sdl_jfont_render's arguments but the target: each returns 0 and stores
// the extent that the test lays out.
template <class Draw>
void draw_frame(const std::vector<const Call*>& order, const std::string& where, Draw draw)
{
    for (const Call* call : order) {
        const sdl_jfont_style style = library_style(styles[call->style]);
        const sdl_jfont_box box = box_of(*call);
        const std::string text = utf8(call->text);
        sdl_jfont_extent extent{-1, -1, -1, -1, -1, -1, -1};
        EXPECT_EQ(draw(Fonts::opened[call->font], &style, &box, text.c_str(), &extent), 0)
            << where << ", " << call->name << " in style " << styles[call->style].name << ": "
            << SDL_GetError();
        EXPECT_EQ(same_extent(*call, extent), "") << where << ", as drawn";
    }
}

// Paints the calls in order on dst.
inline void paint_frame(SDL_Surface* dst, const std::vector<const Call*>& order)
{
    for (const Call* call : order)
        paint_call(dst, Fonts::sheets[call->font], *call);
}

} // namespace fonts
