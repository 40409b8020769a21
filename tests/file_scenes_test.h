// One scene in every font, as file_scenes_test.cpp (on surfaces) and
// file_scenes_render_test.cpp (through renderers) draw it: Debian's
// Japanese pixel fonts at each of their sizes, a font of a file for
// half-width characters beside one or two of full-width ones, DotGothic16
// where the library reads it through FreeType, and the built-in 8 x 8
// sheets. The scene's calls: a line of mixed widths with colour markup; a
// line at scale 2 in a colour with an outline; a box that breaks its lines
// as Japanese is set, kinsoku and phrases, with a shadow and markup; and a
// page of a box at scale 2 with a shadow, typed out part-way. The tests'
// own painting of it takes each glyph from the file through FreeType
// (support/font_file.h), or from the sheets' pixels, and places it by the
// test's own layout: lines broken by hand, pens moved by the file's
// advances, glyphs on the baseline at the file's ascent.
#pragma once

#include "fonts_test.h"
#include "support/font_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace file_scenes {

inline constexpr int frame_w = 320, frame_h = 240;

// A font of the table: the files that it opens, first to last, each at its
// pixel size (0: the file's own); or, with none, the built-in sheets.
struct FileAt {
    const char* file; // in the folder that dir names
    int pixel_size;
};
enum class Dir { x11_misc, dotgothic16 };
struct Font {
    const char* name;
    Dir dir;
    std::vector<FileAt> files;
};

inline const std::vector<Font>& fonts()
{
    static const std::vector<Font> table = [] {
        std::vector<Font> t = {
            {"sheets_8x8", Dir::x11_misc, {}},
            {"shinonome_12", Dir::x11_misc, {{"shnm6x12r.pcf.gz", 0}, {"shnmk12.pcf.gz", 0}}},
            {"shinonome_14", Dir::x11_misc, {{"shnm7x14r.pcf.gz", 0}, {"shnmk14.pcf.gz", 0}}},
            {"shinonome_16", Dir::x11_misc, {{"shnm8x16r.pcf.gz", 0}, {"shnmk16.pcf.gz", 0}}},
            {"a12k12", Dir::x11_misc, {{"a12.pcf.gz", 0}, {"k12.pcf.gz", 0}}},
            {"kaname_12", Dir::x11_misc, {{"kaname-latin1.pcf.gz", 0}, {"knmzn12x.pcf.gz", 0}}},
            {"jisx0213_12", Dir::x11_misc,
             {{"K12-2004-1.pcf.gz", 0}, {"K12-2000-2.pcf.gz", 0}, {"a12.pcf.gz", 0}}},
            {"jisx0213_16", Dir::x11_misc,
             {{"jiskan16-2004-1.pcf.gz", 0}, {"jiskan16-2000-2.pcf.gz", 0}, {"shnm8x16r.pcf.gz", 0}}},
        };
#if JFONT_HAS_FREETYPE
        t.push_back({"dotgothic16_16", Dir::dotgothic16, {{"DotGothic16-Regular.ttf", 16}}});
#endif
        return t;
    }();
    return table;
}

inline std::string path_of(const Font& font, const FileAt& f)
{
    return std::string(font.dir == Dir::x11_misc ? JFONT_X11_MISC_DIR : JFONT_DOTGOTHIC16_DIR) + "/" + f.file;
}

// A font as the painter reads it: its files through FreeType, or the
// sheets; the ascent, descent and full-width advance that the test finds
// in them.
struct Painted {
    std::vector<test::FontFilePtr> files;
    fonts::Sheets sheets{};
    int ascent = 8, descent = 0, full = 8;
    int height() const { return ascent + descent; }
};

// A glyph as the painter places it: the file's or the sheets' glyph of c,
// or of the replacement where no file has c.
struct Found {
    test::Placed placed{};
    int advance = 0, left = 0, top = 0;
};

// c's glyph: from the first file that has it, as the header says, else the
// first of U+3013, U+FFFD, '?' and the space that one of the files has; in
// the sheets, at the cell that their generator gives a byte or at its JIS
// cell (fonts_test.h).
inline bool find(Painted& font, char32_t c, Found* out)
{
    if (font.files.empty()) {
        out->advance = 8, out->top = 8;
        if (fonts::cell_of(font.sheets, c, &out->placed))
            return true;
        int ku = 0, ten = 0;
        if (!test::jis_x0208_of(c, &ku, &ten))
            return false;
        out->placed = {font.sheets.kanji, (ten - 1) * 8, (ku - 1) * 8, 0, 0};
        return true;
    }
    for (const char32_t want : {c, char32_t(0x3013), char32_t(0xFFFD), char32_t('?'), char32_t(' ')})
        for (test::FontFilePtr& f : font.files)
            if (const test::FileGlyph* g = test::glyph_of(*f, want)) {
                out->advance = g->advance, out->left = g->left, out->top = g->top;
                out->placed = {};
                out->placed.bitmap = &g->bitmap;
                return true;
            }
    return false;
}

// A call of the scene: its style, its box (width in full-width cells, at
// its scale), its page and typing, its text, and the lines that the test
// breaks it into by hand (markup tags kept); no lines, the text is its one
// line. Where it stands comes from the font's height and advances.
struct Call {
    const char* name;
    fonts::Style style;
    int cells_wide; // 0: a point
    int page_lines, first_line, shown; // page_lines 0: no page; shown -1: not typed
    std::u32string text;
    std::vector<std::u32string> lines;
};

// Each line of the box: kinsoku keeps 。 and 」 off a line's start, so the
// second line gives up ね with them; by phrases, the third breaks before
// 言 ("ね。」と" is BudouX's phrase's end), two cells short of where it
// could. The markup's colour runs on across the first break.
inline const std::vector<Call>& calls()
{
    static const std::vector<Call> table = {
        {"mixed_line", {"markup", 0, test::no_effect, fonts::own, JFONT_MARKUP, 0}, 0, 0, 0, -1,
         U"{color=#FFD800}Score{/color} 42 ｶﾀｶﾅ 漢字", {}},
        {"scale_2_outline", {"scale_2_outline", 2, {JFONT_EFFECT_OUTLINE, 200, 0, 0}, {true, 80, 200, 255}, 0, 0},
         0, 0, 0, -1, U"漢字かな", {}},
        {"kinsoku_and_phrases",
         {"shadow_phrases_markup", 1, {JFONT_EFFECT_SHADOW, 255, 0, 255}, {true, 255, 255, 255},
          JFONT_WRAP_PHRASES | JFONT_MARKUP, 0},
         6, 0, 0, -1, U"「今日は{color=#40FF40}いい天気{/color}ですね。」と言った。",
         {U"「今日は{color=#40FF40}いい", U"天気{/color}です", U"ね。」と", U"言った。"}},
        {"typed_page",
         {"scale_2_shadow_spaced", 2, {JFONT_EFFECT_SHADOW, 0, 0, 0}, {true, 255, 216, 0}, 0, 2}, 6, 2, 1, 14,
         U"あいうえおかきくけこさしすせそたち", {U"あいうえおか", U"きくけこさし", U"すせそたち"}},
    };
    return table;
}

// Where the calls stand in a font of height h and full-width advance f:
// the line, the outlined line below it, then the box and, beside it, the page.
struct Place {
    int x, y;
};
inline Place place_of(std::size_t call, const Painted& font)
{
    const int h = font.height(), f = font.full;
    const int box_y = 2 + h + 2 + 2 * h + 4;
    switch (call) {
    case 0: return {4, 2};
    case 1: return {4, 2 + h + 2};
    case 2: return {4, box_y};
    default: return {4 + 6 * f + 8, box_y};
    }
}

inline int scale_of(const Call& c) { return c.style.scale == 0 ? 1 : c.style.scale; }

// What the call's extent is to be.
struct Extent {
    int w = 0, h = 0, lines = 0, cells = 0, page_lines = 0, page_start = 0, page_cells = 0;
};

// The call as the test lays it out: its glyphs placed and coloured, and its extent.
struct Layout {
    std::vector<test::Placed> glyphs;
    Extent extent;
};

inline Layout lay_out(const Call& call, std::size_t index, Painted& font)
{
    const fonts::Style& style = call.style;
    const int n = scale_of(call);
    const Place at = place_of(index, font);
    const std::vector<std::u32string> lines = call.lines.empty() ? std::vector{call.text} : call.lines;
    const int pitch = font.height() * n + style.spacing;
    const int fit = call.page_lines == 0 ? int(lines.size()) : call.page_lines;
    std::vector<fonts::Colour> open{style.colour};
    Layout out;
    int cell = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::u32string& line = lines[k];
        const bool on_page = int(k) >= call.first_line && int(k) < call.first_line + fit;
        if (int(k) == call.first_line)
            out.extent.page_start = cell;
        std::int64_t pen = at.x;
        int width = 0;
        for (std::size_t i = 0; i < line.size();) {
            fonts::Colour tagged;
            if ((style.flags & JFONT_MARKUP) && fonts::colour_tag(line, i, &tagged)) {
                open.push_back(tagged);
                i += 15;
                continue;
            }
            if ((style.flags & JFONT_MARKUP) && line.compare(i, 8, U"{/color}") == 0) {
                open.pop_back();
                i += 8;
                continue;
            }
            Found g;
            if (!find(font, line[i], &g)) {
                ADD_FAILURE() << call.name << ": the test finds no glyph for U+" << std::hex << unsigned(line[i]);
                ++i;
                continue;
            }
            const bool shown = call.shown < 0 || cell < call.shown;
            if (on_page && shown) {
                test::Placed p = g.placed;
                p.x = pen + std::int64_t{g.left} * n;
                p.y = at.y + std::int64_t(int(k) - call.first_line) * pitch + std::int64_t{font.ascent - g.top} * n;
                p.coloured = open.back().set;
                p.r = open.back().r, p.g = open.back().g, p.b = open.back().b;
                out.glyphs.push_back(p);
            }
            if (on_page)
                ++out.extent.page_cells;
            pen += std::int64_t{g.advance} * n;
            width += g.advance * n;
            ++cell;
            ++i;
        }
        out.extent.w = std::max(out.extent.w, width);
    }
    out.extent.lines = int(lines.size());
    out.extent.cells = cell;
    out.extent.h = out.extent.lines * font.height() * n + (out.extent.lines - 1) * style.spacing;
    out.extent.page_lines = std::max(0, std::min(fit, int(lines.size()) - call.first_line));
    return out;
}

// The call's style and box for the library.
inline sdl_jfont_box box_of(const Call& call, std::size_t index, const Painted& font)
{
    const Place at = place_of(index, font);
    sdl_jfont_box b{};
    b.x = at.x, b.y = at.y;
    b.w = call.cells_wide * font.full * scale_of(call);
    if (call.page_lines > 0)
        b.h = call.page_lines * (font.height() * scale_of(call) + call.style.spacing);
    b.first_line = call.first_line;
    b.typing = call.shown >= 0;
    b.shown = call.shown;
    return b;
}

// "" when the library's extent is the test's.
inline std::string same_extent(const Call& call, const Extent& want, const sdl_jfont_extent& e)
{
    if (e.w == want.w && e.h == want.h && e.lines == want.lines && e.cells == want.cells &&
        e.page_lines == want.page_lines && e.page_start == want.page_start && e.page_cells == want.page_cells)
        return "";
    std::ostringstream out;
    out << call.name << ": extent " << e.w << " x " << e.h << ", " << e.lines << " lines, " << e.cells
        << " cells, page " << e.page_lines << " lines from cell " << e.page_start << ", " << e.page_cells
        << " cells; want " << want.w << " x " << want.h << ", " << want.lines << " lines, " << want.cells
        << " cells, page " << want.page_lines << " lines from cell " << want.page_start << ", "
        << want.page_cells << " cells";
    return out.str();
}

// The fonts of the table, each opened by the library and read by the
// painter the first time a test of the process asks for it.
class Scenes : public ::testing::Test {
public:
    static void SetUpTestSuite() { ASSERT_TRUE(test::init(0)) << SDL_GetError(); }
    static void TearDownTestSuite()
    {
        for (auto& [name, f] : library)
            sdl_jfont_close(f);
        library.clear();
        for (auto& [name, p] : painted) {
            test::free_surface(p.sheets.byte);
            test::free_surface(p.sheets.kanji);
        }
        painted.clear();
        SDL_Quit();
    }

    // The font, opened now if need be; a failure of the test where it cannot be.
    static void open(const Font& f)
    {
        if (library.count(f.name))
            return;
        Painted& p = painted[f.name];
        sdl_jfont_font*& opened = library[f.name];
        if (f.files.empty()) {
            p.sheets = {test::load_sheet(JFONT_SHEET_PATH), test::load_sheet(JFONT_KANJI_SHEET_PATH)};
            ASSERT_NE(p.sheets.byte, nullptr) << SDL_GetError();
            ASSERT_NE(p.sheets.kanji, nullptr) << SDL_GetError();
            opened = sdl_jfont_open_sheets(JFONT_SHEET_PATH, JFONT_KANJI_SHEET_PATH);
            ASSERT_NE(opened, nullptr) << f.name << ": " << SDL_GetError();
            return;
        }
        p.ascent = p.descent = 0;
        for (const FileAt& file : f.files) {
            const std::string path = path_of(f, file);
            std::string why;
            p.files.push_back(test::open_font_file(path, file.pixel_size, &why));
            ASSERT_NE(p.files.back(), nullptr) << f.name << ": " << why;
            p.ascent = std::max(p.ascent, test::ascent_of(*p.files.back()));
            p.descent = std::max(p.descent, test::descent_of(*p.files.back()));
            if (!opened)
                ASSERT_NE(opened = sdl_jfont_open(path.c_str(), file.pixel_size), nullptr)
                    << path << ": " << SDL_GetError();
            else
                ASSERT_EQ(sdl_jfont_add(opened, path.c_str(), file.pixel_size), 0) << path << ": " << SDL_GetError();
        }
        Found a;
        ASSERT_TRUE(find(p, U'あ', &a)) << f.name << ": no hiragana A";
        p.full = a.advance;
    }

    static inline std::map<std::string, Painted> painted;
    static inline std::map<std::string, sdl_jfont_font*> library;
};

// Draws the scene in the font with draw, given sdl_jfont_draw's or
// sdl_jfont_render's arguments but the target: each returns 0 and stores
// the extent that the test lays out.
template <class Draw> void draw_scene(const Font& font, const std::string& where, Draw draw)
{
    Scenes::open(font);
    if (::testing::Test::HasFatalFailure())
        return;
    Painted& p = Scenes::painted[font.name];
    for (std::size_t i = 0; i < calls().size(); ++i) {
        const Call& call = calls()[i];
        const sdl_jfont_style style = fonts::library_style(call.style);
        const sdl_jfont_box box = box_of(call, i, p);
        const std::string text = fonts::utf8(call.text);
        sdl_jfont_extent extent{-1, -1, -1, -1, -1, -1, -1};
        EXPECT_EQ(draw(Scenes::library[font.name], &style, &box, text.c_str(), &extent), 0)
            << where << ", " << call.name << ": " << SDL_GetError();
        EXPECT_EQ(same_extent(call, lay_out(call, i, p).extent, extent), "") << where;
    }
}

// Paints the scene in the font on dst.
inline void paint_scene(SDL_Surface* dst, const Font& font)
{
    Scenes::open(font);
    if (::testing::Test::HasFatalFailure())
        return;
    Painted& p = Scenes::painted[font.name];
    for (std::size_t i = 0; i < calls().size(); ++i)
        test::paint_reference(dst, lay_out(calls()[i], i, p).glyphs, scale_of(calls()[i]), calls()[i].style.effect);
}

} // namespace file_scenes
