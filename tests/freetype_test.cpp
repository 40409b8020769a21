// The FreeType reader, each font against a source of its own: Debian's PCF
// fonts against their BDF, which pcf2bdf makes and this test reads itself;
// the sheets' font, Misaki, against the shipped sheets' cells; DotGothic16
// and Misaki against their character maps and advances, as fontTools reads
// them; small BDF fonts written here against what they say. Then what it
// refuses, each with its reason; memory refused at every allocation; and
// threads reading at once.
#include "font/freetype.h"

#include "byte_cases.h"
#include "font_maps.h"
#include "jis_x0201_cases.h"
#include "kanji_cells.h"
#include "support/random.h"
#include "support/scratch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Every allocation of the reader's, FreeType's among them, goes through
// jfont_allocate: the link wraps it and jfont_release, so that a test can
// count what is held and refuse the n-th allocation.
extern "C" void* __real_jfont_allocate(std::size_t size);
extern "C" void __real_jfont_release(void* p);

namespace {

std::atomic<long> held{0};     // blocks allocated and not yet released
std::atomic<long> made{0};     // allocations asked for
std::atomic<long> refused{-1}; // the allocation to refuse, counted in made

} // namespace

extern "C" void* __wrap_jfont_allocate(std::size_t size)
{
    if (made++ == refused) {
        SDL_OutOfMemory();
        return nullptr;
    }
    void* p = __real_jfont_allocate(size);
    if (p)
        ++held;
    return p;
}

extern "C" void __wrap_jfont_release(void* p)
{
    if (p)
        --held;
    __real_jfont_release(p);
}

namespace {

using bytes = std::vector<std::uint8_t>;

bytes read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bytes bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

std::string hex(char32_t c) { return kanji::hex(c); }

// A glyph's box as rows of '#' (ink) and '.', as a failure shows it.
using picture = std::vector<std::string>;

std::string shown(const picture& p)
{
    std::string s;
    for (const std::string& row : p)
        s += "\n  " + row;
    return s;
}

// ---- The reader's faces -----------------------------------------------------------

// A font through the reader, made a face; or the reason that it was refused.
struct read_font {
    jfont_face face;
    std::string error; // empty when read

    read_font() = default;
    read_font(const read_font&) = delete;
    read_font& operator=(const read_font&) = delete;
    ~read_font() { jfont_free_file(face.file); }

    const jfont_file_face& file() const { return face.file; }
};

std::unique_ptr<read_font> read(const bytes& data, int pixel_size)
{
    auto font = std::make_unique<read_font>();
    jfont_file_builder b;
    SDL_ClearError();
    if (!jfont_read_freetype(data.data(), data.size(), pixel_size, b) || !jfont_finish_file(b, font->face)) {
        font->error = SDL_GetError();
        if (font->error.empty())
            font->error = "(refused without a reason)";
    }
    return font;
}

// What a face holds of one glyph.
struct glyph_view {
    int advance, w, h, left, top; // top: below the face's top line
    picture rows;
};

glyph_view view(const jfont_file_face& file, int index)
{
    const jfont_file_glyph& g = file.glyphs[std::size_t(index)];
    glyph_view v{g.advance, g.w, g.h, g.left, g.top, {}};
    const jfont_wide_rows rows = file.rows_of(g);
    for (int r = 0; r < g.h; ++r) {
        const std::uint64_t bits = rows[r];
        std::string row;
        for (int c = 0; c < g.w; ++c)
            row += bits >> c & 1 ? '#' : '.';
        v.rows.push_back(row);
    }
    return v;
}

// How two glyphs differ, or "" where they do not.
std::string difference(const glyph_view& want, const glyph_view& got)
{
    char s[160];
    if (want.advance != got.advance || want.w != got.w || want.h != got.h || want.left != got.left ||
        want.top != got.top) {
        std::snprintf(s, sizeof s, "advance %d, %d x %d at (%d, %d); want advance %d, %d x %d at (%d, %d)",
                      got.advance, got.w, got.h, got.left, got.top, want.advance, want.w, want.h, want.left,
                      want.top);
        return s;
    }
    if (want.rows != got.rows)
        return "rows" + shown(got.rows) + "\nwant" + shown(want.rows);
    return "";
}

// ---- BDF, as this test reads it ---------------------------------------------------

// What the test reads of a BDF file: the font's ascent and descent, and each
// encoded glyph's advance, box and rows.
struct bdf_glyph {
    int advance = 0, w = 0, h = 0, x = 0, y = 0; // BBX: box, then its lower left corner
    picture rows;
};

struct bdf_font {
    int ascent = 0, descent = 0;
    std::map<long, bdf_glyph> glyphs; // by ENCODING
};

bdf_font read_bdf(const std::string& path)
{
    bdf_font font;
    std::ifstream in(path);
    std::string line;
    long code = -1;
    bdf_glyph g;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "FONT_ASCENT")
            words >> font.ascent;
        else if (key == "FONT_DESCENT")
            words >> font.descent;
        else if (key == "STARTCHAR")
            code = -1, g = {};
        else if (key == "ENCODING")
            words >> code;
        else if (key == "DWIDTH")
            words >> g.advance;
        else if (key == "BBX")
            words >> g.w >> g.h >> g.x >> g.y;
        else if (key == "BITMAP") {
            for (int r = 0; r < g.h && std::getline(in, line); ++r) {
                std::string row;
                for (int c = 0; c < g.w; ++c) {
                    const std::size_t digit = std::size_t(c / 4);
                    const int nibble = digit < line.size() ? std::stoi(line.substr(digit, 1), nullptr, 16) : 0;
                    row += nibble >> (3 - c % 4) & 1 ? '#' : '.';
                }
                g.rows.push_back(row);
            }
        } else if (key == "ENDCHAR" && code >= 0)
            font.glyphs[code] = g;
    }
    return font;
}

// A BDF file's text, for fonts made here: its charset (none where registry
// is empty), size, ascent and descent, and its characters.
struct bdf_char {
    unsigned code;
    int advance;
    int x, y;     // the box's lower left corner from the pen
    picture rows; // the box: '#' for ink, all rows as wide
};

std::string bdf_text(const std::string& registry, const std::string& encoding, int pixel_size, int ascent,
                     int descent, const std::vector<bdf_char>& chars)
{
    std::ostringstream out;
    out << "STARTFONT 2.1\nFONT -jfont-test-medium-r-normal--" << pixel_size << "-" << pixel_size * 10
        << "-75-75-c-" << pixel_size * 10 << "-" << (registry.empty() ? "x-x" : registry + "-" + encoding)
        << "\nSIZE " << pixel_size << " 75 75\nFONTBOUNDINGBOX " << pixel_size << " " << ascent + descent
        << " 0 " << -descent << "\nSTARTPROPERTIES " << (registry.empty() ? 3 : 5) << "\nPIXEL_SIZE "
        << pixel_size << "\nFONT_ASCENT " << ascent << "\nFONT_DESCENT " << descent << "\n";
    if (!registry.empty())
        out << "CHARSET_REGISTRY \"" << registry << "\"\nCHARSET_ENCODING \"" << encoding << "\"\n";
    out << "ENDPROPERTIES\nCHARS " << chars.size() << "\n";
    for (const bdf_char& c : chars) {
        const int w = c.rows.empty() ? 0 : int(c.rows[0].size()), h = int(c.rows.size());
        out << "STARTCHAR c" << c.code << "\nENCODING " << c.code << "\nSWIDTH 500 0\nDWIDTH " << c.advance
            << " 0\nBBX " << w << " " << h << " " << c.x << " " << c.y << "\nBITMAP\n";
        for (const std::string& row : c.rows) {
            std::string hex_row;
            for (int at = 0; at < (w + 7) / 8 * 8; at += 4) {
                int nibble = 0;
                for (int i = 0; i < 4; ++i)
                    nibble = nibble << 1 | (at + i < w && row[std::size_t(at + i)] == '#');
                hex_row += "0123456789ABCDEF"[nibble];
            }
            out << hex_row << "\n";
        }
        out << "ENDCHAR\n";
    }
    out << "ENDFONT\n";
    return out.str();
}

// ---- Debian's PCF fonts against their BDF ----------------------------------------

// What a PCF font's codes are: ISO 8859-1, whose codes are Unicode's first
// 256, which FreeType maps to Unicode itself; or JIS, which it does not.
enum class charset { latin1, jis_x0201, jis_x0208 };

struct pcf_case {
    const char* file; // in xfonts-shinonome's folder
    int pixel_size;
    charset set;
};

constexpr pcf_case pcf_cases[] = {
    {"shnm6x12a.pcf.gz", 12, charset::latin1},     {"shnm6x12r.pcf.gz", 12, charset::jis_x0201},
    {"shnmk12.pcf.gz", 12, charset::jis_x0208},    {"shnmk12p.pcf.gz", 12, charset::jis_x0208},
    {"shnm7x14r.pcf.gz", 14, charset::jis_x0201},  {"shnmk14.pcf.gz", 14, charset::jis_x0208},
    {"shnm8x16a.pcf.gz", 16, charset::latin1},     {"shnm8x16r.pcf.gz", 16, charset::jis_x0201},
    {"shnm8x16rb.pcf.gz", 16, charset::jis_x0201}, {"shnmk16.pcf.gz", 16, charset::jis_x0208},
    {"shnmk16b.pcf.gz", 16, charset::jis_x0208},   {"shnm9x18a.pcf.gz", 18, charset::latin1},
    {"shnm9x18r.pcf.gz", 18, charset::jis_x0201},
};

// The character at a font's code, from Python's codecs (tests/kanji_cases.py's
// euc_jp cells, tests/jis_x0201_cases.py's ISO-2022-JP); -1 for none.
long character_of(charset set, long code)
{
    static const std::map<long, long> jis_x0208 = [] {
        std::map<long, long> m;
        for (const kanji_case& c : kanji_jis_cases)
            m[(c.cell / 94 + 0x21) << 8 | (c.cell % 94 + 0x21)] = long(c.code);
        return m;
    }();
    static const std::map<long, long> jis_x0201 = [] {
        std::map<long, long> m;
        for (const jis_x0201_case& c : jis_x0201_cases)
            m[long(c.code)] = long(c.character);
        return m;
    }();
    switch (set) {
    case charset::latin1:
        return code <= 0xFF ? code : -1;
    case charset::jis_x0201:
        return jis_x0201.contains(code) ? jis_x0201.at(code) : -1;
    case charset::jis_x0208:
        return jis_x0208.contains(code) ? jis_x0208.at(code) : -1;
    }
    return -1;
}

class PcfFont : public ::testing::TestWithParam<pcf_case> {};

// Every glyph of the font that stands for a character, under its Unicode
// character: the advance, box, offsets and rows that its BDF gives. The
// face holds nothing else but code page 932's readings of JIS X 0208's
// characters, each drawn with its JIS character's glyph.
TEST_P(PcfFont, EveryGlyphAsItsBdfHasIt)
{
    if (std::string(JFONT_PCF2BDF).empty())
        GTEST_SKIP() << "no pcf2bdf that this build's tests can start";
    const pcf_case& c = GetParam();
    const std::string pcf = std::string(JFONT_SHINONOME_DIR) + "/" + c.file;
    const std::string bdf_path = test::scratch_path(std::string(c.file) + ".bdf");
    const std::string command = std::string("'") + JFONT_PCF2BDF + "' -o '" + bdf_path + "' '" + pcf + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const bdf_font bdf = read_bdf(bdf_path);
    ASSERT_FALSE(bdf.glyphs.empty()) << bdf_path;

    const bytes data = read_file(pcf);
    const auto font = read(data, c.pixel_size);
    ASSERT_EQ(font->error, "") << c.file;
    int ascent = bdf.ascent, descent = bdf.descent;
    for (const auto& [code, g] : bdf.glyphs)
        if (g.w > 0 && g.h > 0)
            ascent = std::max(ascent, g.y + g.h), descent = std::max(descent, -g.y);
    EXPECT_EQ(font->face.ascent, ascent);
    EXPECT_EQ(font->face.descent, descent);

    int expected = 0, wrong = 0;
    for (const auto& [code, g] : bdf.glyphs) {
        const long character = character_of(c.set, code);
        if (character < 0)
            continue;
        ++expected;
        const glyph_view want{g.advance, g.w, g.h, g.x, ascent - g.y - g.h, g.rows};
        const int index = font->file().glyph_of(char32_t(character));
        const std::string fault = index < 0 ? "not in the face" : difference(want, view(font->file(), index));
        if (!fault.empty() && wrong++ < 5)
            ADD_FAILURE() << c.file << " code 0x" << std::hex << code << " (" << hex(char32_t(character))
                          << "): " << fault;
    }
    if (c.set == charset::jis_x0208)
        for (const kanji_variant& v : kanji_variant_cases) {
            const int jis = font->file().glyph_of(v.jis), variant = font->file().glyph_of(v.variant);
            if (jis < 0)
                continue;
            ++expected;
            const std::string fault = variant < 0 ? "not in the face"
                                                  : difference(view(font->file(), jis), view(font->file(), variant));
            if (!fault.empty() && wrong++ < 5)
                ADD_FAILURE() << c.file << " " << hex(v.variant) << ", drawn as " << hex(v.jis) << ": " << fault;
        }
    EXPECT_EQ(wrong, 0) << c.file;
    EXPECT_EQ(font->file().glyphs.size(), std::size_t(expected)) << c.file;
    std::printf("%s at %d pixels: %d glyphs compared, of %zu in its BDF\n", c.file, c.pixel_size, expected,
                bdf.glyphs.size());
}

INSTANTIATE_TEST_SUITE_P(Shinonome, PcfFont, ::testing::ValuesIn(pcf_cases),
                         [](const ::testing::TestParamInfo<pcf_case>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// ---- The sheets' font against the sheets ------------------------------------------

// Misaki at 8 pixels and at twice and three times that, where its outlines
// draw each of its pixels as 2 x 2 and 3 x 3. The sheets' generators drew
// each character with Pillow at 8 pixels anchored at its left and its
// ascender ("la"), so that a cell's top row is the line's top: the font's
// ascender, 1792 of its 2048 units, 7 pixels above the baseline, and its
// descender 1 below. That is the face's ascent and descent at 8 pixels,
// which no glyph reaches beyond.
class MisakiSheets : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        byte_sheet = SDL_LoadBMP(JFONT_SHEET_PATH);
        ASSERT_NE(byte_sheet, nullptr) << SDL_GetError();
        kanji_sheet = SDL_LoadBMP(JFONT_KANJI_SHEET_PATH);
        ASSERT_NE(kanji_sheet, nullptr) << SDL_GetError();
        ASSERT_EQ(byte_sheet->format->BytesPerPixel, 1);
        ASSERT_EQ(kanji_sheet->format->BytesPerPixel, 1);
    }
    static void TearDownTestSuite()
    {
        SDL_FreeSurface(byte_sheet);
        SDL_FreeSurface(kanji_sheet);
    }

    static inline SDL_Surface* byte_sheet = nullptr;
    static inline SDL_Surface* kanji_sheet = nullptr;
};

// Where the glyph differs from its cell, drawn scale times as large: a
// pixel of one and not the other, or ink beyond the cell; "" where none.
// Not its advance: a sheet gives every glyph its cell's, where the font
// gives a few characters of JIS X 0208 half of it (the cent sign, the
// pound sign and others), as OutlineFont checks against the font's own.
template <class Ink> std::string against_cell(const glyph_view& g, int scale, Ink&& cell_ink)
{
    const int side = 8 * scale;
    std::vector<std::string> drawn(std::size_t(side), std::string(std::size_t(side), '.'));
    for (int r = 0; r < g.h; ++r)
        for (int c = 0; c < g.w; ++c) {
            if (g.rows[std::size_t(r)][std::size_t(c)] != '#')
                continue;
            const int x = g.left + c, y = g.top + r;
            if (x < 0 || y < 0 || x >= side || y >= side)
                return "ink at (" + std::to_string(x) + ", " + std::to_string(y) + "), beyond the cell";
            drawn[std::size_t(y)][std::size_t(x)] = '#';
        }
    std::vector<std::string> want(std::size_t(side), std::string(std::size_t(side), '.'));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (cell_ink(x / scale, y / scale))
                want[std::size_t(y)][std::size_t(x)] = '#';
    return drawn == want ? "" : "drawn" + shown(drawn) + "\nthe sheet's cell" + shown(want);
}

TEST_P(MisakiSheets, EveryGlyphIsItsSheetCell)
{
    const int pixel_size = GetParam(), scale = pixel_size / 8;
    const auto font = read(read_file(JFONT_TTF_PATH), pixel_size);
    ASSERT_EQ(font->error, "");
    EXPECT_EQ(font->face.ascent, 7 * scale);
    EXPECT_EQ(font->face.descent, 1 * scale);

    int compared = 0, wrong = 0;
    auto check = [&](char32_t code, const char* sheet, auto&& cell_ink) {
        const int index = font->file().glyph_of(code);
        const std::string fault =
            index < 0 ? "not in the face" : against_cell(view(font->file(), index), scale, cell_ink);
        ++compared;
        if (!fault.empty() && wrong++ < 5)
            ADD_FAILURE() << hex(code) << " at " << pixel_size << " pixels, against " << sheet << ": " << fault;
    };
    for (const auto& [code, cell] : kanji::owners())
        check(code, "the full-width sheet", [&, cell = cell](int x, int y) {
            return kanji::sheet_ink(kanji_sheet, cell, x, y);
        });
    int byte_cells = 0;
    for (const byte_case& b : byte_cases)
        if (b.glyph == byte_glyph::character) {
            ++byte_cells;
            check(b.drawn, "the byte sheet", [&](int x, int y) {
                const auto* pixels = static_cast<const Uint8*>(byte_sheet->pixels);
                return pixels[(b.y + y) * byte_sheet->pitch + b.x + x] != 0;
            });
        }
    EXPECT_EQ(wrong, 0);
    std::printf("Misaki at %d pixels: %d glyphs compared, %zu full-width cells and %d byte cells\n",
                pixel_size, compared, kanji::owners().size(), byte_cells);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MisakiSheets, ::testing::Values(8, 16, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "px";
                         });

// ---- Outline fonts against their character maps -----------------------------------

struct outline_case {
    const char* name;
    const char* path;
    const font_map* map;
    int pixel_size;
};

// Sizes at which every advance of the font scales to whole pixels, but for
// DotGothic16's few of 600 units, which round to the nearest.
const outline_case outline_cases[] = {
    {"DotGothic16_16px", JFONT_DOTGOTHIC16_PATH, &dotgothic16_map, 16},
    {"DotGothic16_32px", JFONT_DOTGOTHIC16_PATH, &dotgothic16_map, 32},
    {"Misaki_8px", JFONT_TTF_PATH, &misaki_map, 8},
    {"Misaki_12px", JFONT_TTF_PATH, &misaki_map, 12},
    {"Misaki_16px", JFONT_TTF_PATH, &misaki_map, 16},
};

class OutlineFont : public ::testing::TestWithParam<outline_case> {};

// Each character of the font's character map, supplementary planes and
// all, once, with its advance scaled to the size; the face's ascent and
// descent the font's ascender and descender scaled and rounded outwards,
// as FreeType gives a scaled font's, which no glyph reaches beyond here.
TEST_P(OutlineFont, EveryCharacterWithItsAdvance)
{
    const outline_case& c = GetParam();
    const font_map& map = *c.map;
    const auto font = read(read_file(c.path), c.pixel_size);
    ASSERT_EQ(font->error, "") << c.name;
    const auto up = [&](int units) { return (units * c.pixel_size + map.units_per_em - 1) / map.units_per_em; };
    EXPECT_EQ(font->face.ascent, up(map.ascender)) << c.name;
    EXPECT_EQ(font->face.descent, up(-map.descender)) << c.name;
    EXPECT_EQ(font->file().glyphs.size(), map.characters.size()) << c.name;
    int wrong = 0;
    for (const font_character& ch : map.characters) {
        const int index = font->file().glyph_of(ch.code);
        const int want = (2 * ch.advance * c.pixel_size + map.units_per_em) / (2 * map.units_per_em);
        if (index < 0 || view(font->file(), index).advance != want) {
            if (wrong++ < 5)
                ADD_FAILURE() << c.name << " " << hex(ch.code) << ": "
                              << (index < 0 ? "not in the face"
                                            : "advance " + std::to_string(view(font->file(), index).advance))
                              << ", want " << want;
        }
    }
    EXPECT_EQ(wrong, 0) << c.name;
    std::printf("%s: %zu characters\n", c.name, map.characters.size());
}

INSTANTIATE_TEST_SUITE_P(Fonts, OutlineFont, ::testing::ValuesIn(outline_cases),
                         [](const ::testing::TestParamInfo<outline_case>& info) { return info.param.name; });

// ---- Small BDF fonts of the test's own ----------------------------------------------

// A font whose glyphs reach beyond what it says of itself: 'A' rises to 5
// above the baseline and falls to 2 below it, left of the pen; a space
// without a box; a character beyond the Basic Multilingual Plane.
std::vector<bdf_char> reaching_chars()
{
    return {
        {0x41, 4, -1, -2, {".#.", "#.#", "###", "#.#", "#.#", "#.#", "###"}},
        {0x3042, 5, 1, 0, {"##", ".#"}},
        {0x20, 3, 0, 0, {}},
        {0x20B9F, 6, 0, -2, {"#"}},
    };
}

struct growth_case {
    int font_ascent, font_descent; // what the font says
    int ascent, descent;           // what the face holds
};

// The face's ascent and descent hold every glyph: the font's own where they
// do, grown where a glyph reaches beyond them.
constexpr growth_case growth_cases[] = {
    {4, 1, 5, 2}, // both grown, by 'A'
    {5, 1, 5, 2}, // the descent grown
    {4, 2, 5, 2}, // the ascent grown
    {6, 3, 6, 3}, // neither
};

class GrowthBdf : public ::testing::TestWithParam<growth_case> {};

TEST_P(GrowthBdf, HoldsEveryGlyph)
{
    const growth_case& c = GetParam();
    const auto font = read(bytes_of(bdf_text("ISO10646", "1", 8, c.font_ascent, c.font_descent, reaching_chars())), 8);
    ASSERT_EQ(font->error, "");
    EXPECT_EQ(font->face.ascent, c.ascent);
    EXPECT_EQ(font->face.descent, c.descent);
    ASSERT_EQ(font->file().glyphs.size(), 4u);
    // Each glyph's top below the line's top: the ascent less its top above the baseline.
    const struct {
        char32_t code;
        glyph_view want;
    } glyphs[] = {
        {0x41, {4, 3, 7, -1, c.ascent - 5, {".#.", "#.#", "###", "#.#", "#.#", "#.#", "###"}}},
        {0x3042, {5, 2, 2, 1, c.ascent - 2, {"##", ".#"}}},
        {0x20, {3, 0, 0, 0, c.ascent, {}}},
        {0x20B9F, {6, 1, 1, 0, c.ascent + 1, {"#"}}},
    };
    for (const auto& g : glyphs) {
        const int index = font->file().glyph_of(g.code);
        ASSERT_GE(index, 0) << hex(g.code);
        EXPECT_EQ(difference(g.want, view(font->file(), index)), "") << hex(g.code);
    }
}

INSTANTIATE_TEST_SUITE_P(Metrics, GrowthBdf, ::testing::ValuesIn(growth_cases));

struct charset_case {
    const char* name;
    const char* registry; // "" for a font that names none
    const char* encoding;
    unsigned code;                 // the font's one glyph's
    std::vector<char32_t> drawn;   // the characters that it draws, in order
    const char* error;             // or why the font is refused
};

// A BDF font's one glyph under its charset: the charsets that FreeType maps
// to Unicode itself, and the JIS ones that the reader reads. JIS X 0208's
// code 0x2141 (row 1, cell 33) is the wave dash, which code page 932 reads
// as the full-width tilde; JIS X 0201's 0x5C is the yen sign.
const charset_case charset_cases[] = {
    {"Unicode", "ISO10646", "1", 0x3042, {0x3042}, ""},
    {"Latin1", "ISO8859", "1", 0xE9, {0xE9}, ""},
    {"JisX0201Roman", "JISX0201.1976", "0", 0x5C, {0xA5}, ""},
    {"JisX0201Kana", "JISX0201.1976", "0", 0xB1, {0xFF71}, ""},
    {"JisX0201Control", "JISX0201.1976", "0", 0x0A, {}, "a font of 0 glyphs: jfont reads 1 to 65535"},
    {"JisX0208_1983", "JISX0208.1983", "0", 0x2422, {0x3042}, ""},
    {"JisX0208_1990", "JISX0208.1990", "0", 0x2422, {0x3042}, ""},
    {"JisX0208LowerCase", "jisx0208.1983", "0", 0x2422, {0x3042}, ""},
    {"JisX0208WaveDash", "JISX0208.1990", "0", 0x2141, {0x301C, 0xFF5E}, ""},
    {"JisX0208Row14", "JISX0208.1990", "0", 0x2E21, {}, "a font of 0 glyphs: jfont reads 1 to 65535"},
    {"JisX0208_1978", "JISX0208.1978", "0", 0x2422, {},
     "a font of JISX0208.1978-0 characters, which jfont reads no Unicode from"},
    {"JisX0208Gr", "JISX0208.1983", "1", 0xA4A2, {},
     "a font of JISX0208.1983-1 characters, which jfont reads no Unicode from"},
    {"Koi8", "KOI8", "R", 0xC1, {}, "a font of KOI8-R characters, which jfont reads no Unicode from"},
    {"NoCharset", "", "", 0x41, {}, "a font without a Unicode character map"},
};

class CharsetBdf : public ::testing::TestWithParam<charset_case> {};

TEST_P(CharsetBdf, ReadAsUnicode)
{
    const charset_case& c = GetParam();
    const std::vector<bdf_char> chars = {{c.code, 5, 0, 0, {"#.#", ".#."}}};
    const auto font = read(bytes_of(bdf_text(c.registry, c.encoding, 8, 6, 2, chars)), 8);
    ASSERT_EQ(font->error, c.error) << c.name;
    if (*c.error)
        return;
    ASSERT_EQ(font->file().glyphs.size(), c.drawn.size()) << c.name;
    for (char32_t drawn : c.drawn) {
        const int index = font->file().glyph_of(drawn);
        ASSERT_GE(index, 0) << c.name << " " << hex(drawn);
        EXPECT_EQ(difference({5, 3, 2, 0, 4, {"#.#", ".#."}}, view(font->file(), index)), "") << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Charsets, CharsetBdf, ::testing::ValuesIn(charset_cases),
                         [](const ::testing::TestParamInfo<charset_case>& info) { return info.param.name; });

// ---- What the reader refuses ---------------------------------------------------------

struct refusal_case {
    const char* name;
    bytes data;
    int pixel_size;
    const char* error;
};

// A TrueType font of n characters from U+10000 on, all one glyph, made at
// build time (tests/many_characters_font.py): FreeType gives no more than
// 65535 of a BDF font's.
bytes many_characters(int n)
{
    return read_file(std::string(JFONT_TEST_FONTS) + "/characters_" + std::to_string(n) + ".ttf");
}

std::string one_glyph(int advance, int w, int h, int y)
{
    return bdf_text("ISO10646", "1", 32, 28, 4,
                    {{0x41, advance, 0, y, picture(std::size_t(h), std::string(std::size_t(w), '#'))}});
}

bytes random_bytes(std::size_t n)
{
    test::Random random{20270104};
    bytes b(n);
    for (std::uint8_t& v : b)
        v = std::uint8_t(random.next());
    return b;
}

bytes cut(bytes b, std::size_t n)
{
    b.resize(n);
    return b;
}

// b with its last four bytes, a gzip file's inflated size, made n.
bytes inflating_to(bytes b, std::uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        b[b.size() - 4 + std::size_t(i)] = std::uint8_t(n >> 8 * i);
    return b;
}

std::vector<refusal_case> refusal_cases()
{
    const bytes misaki = read_file(JFONT_TTF_PATH), dotgothic = read_file(JFONT_DOTGOTHIC16_PATH);
    const bytes shinonome = read_file(std::string(JFONT_SHINONOME_DIR) + "/shnmk16.pcf.gz");
    const char* unknown = "not a font that FreeType reads: unknown file format (FreeType's error 2)";
    const char* short_stream = "not a font that FreeType reads: invalid stream operation (FreeType's error 85)";
    const std::uint32_t inflated = std::uint32_t(shinonome.end()[-4] | shinonome.end()[-3] << 8 |
                                                 shinonome.end()[-2] << 16 | shinonome.end()[-1] << 24);
    return {
        {"PixelSize3", misaki, 3, "a pixel size of 3: jfont draws 4 to 32"},
        {"PixelSize33", misaki, 33, "a pixel size of 33: jfont draws 4 to 32"},
        {"PixelSize0", misaki, 0, "a pixel size of 0: jfont draws 4 to 32"},
        {"PixelSizeNegative", misaki, -8, "a pixel size of -8: jfont draws 4 to 32"},
        {"Empty", {}, 8, "an empty font file"},
        {"RandomBytes", random_bytes(4096), 8, unknown},
        {"OneByte", {0}, 8, short_stream},
        {"TtfHeaderAlone", cut(misaki, 12), 8, short_stream},
        {"TtfTablesAlone", cut(misaki, 256), 8, unknown},
        {"DotGothic16Half", cut(dotgothic, dotgothic.size() / 2), 16, unknown},
        {"DotGothic16LessItsLastKilobyte", cut(dotgothic, dotgothic.size() - 1024), 16, unknown},
        {"GzipHalf", cut(shinonome, shinonome.size() / 2), 16, unknown}, // its trailer gone
        {"GzipInflatingShort", inflating_to(shinonome, inflated - 1), 16,
         "a gzip-compressed font that FreeType cannot inflate: array allocation size too large (FreeType's error 10)"},
        {"GzipInflatingToNothing", inflating_to(shinonome, 0), 16,
         "a gzip-compressed font of 0 bytes inflated: jfont reads 1 to 64 MB"},
        {"GzipInflatingTooFar", inflating_to(shinonome, (64u << 20) + 1), 16,
         "a gzip-compressed font of 67108865 bytes inflated: jfont reads 1 to 64 MB"},
        {"PcfAtAnotherSize", shinonome, 12, "a pixel size of 12: the font has bitmaps of 16 pixels only"},
        {"BdfAtAnotherSize", bytes_of(one_glyph(8, 8, 8, 0)), 16,
         "a pixel size of 16: the font has bitmaps of 32 pixels only"},
        {"GlyphTooWide", bytes_of(one_glyph(8, 33, 1, 0)), 32,
         "U+0041: a glyph of 33 x 1 pixels: jfont draws glyphs of up to 32 x 32"},
        {"GlyphTooTall", bytes_of(one_glyph(8, 1, 33, 0)), 32,
         "U+0041: a glyph of 1 x 33 pixels: jfont draws glyphs of up to 32 x 32"},
        {"AdvanceTooLong", bytes_of(one_glyph(256, 1, 1, 0)), 32,
         "U+0041: a glyph whose advance is below 0 or beyond 255 pixels"},
        {"GlyphTooHigh", bytes_of(one_glyph(8, 1, 1, 200)), 32,
         "a font 201 pixels above its baseline and 4 below: each is 0 to 127, and not both 0"},
        {"GlyphTooLow", bytes_of(one_glyph(8, 1, 1, -300)), 32,
         "a font 28 pixels above its baseline and 300 below: each is 0 to 127, and not both 0"},
        {"TooManyCharacters", many_characters(jfont_max_file_glyphs + 1), 8,
         "a font of more than 65535 characters, which jfont does not read"},
    };
}

class Refused : public ::testing::TestWithParam<refusal_case> {};

TEST_P(Refused, WithItsReason)
{
    const refusal_case& c = GetParam();
    const long before = held;
    const auto font = read(c.data, c.pixel_size);
    EXPECT_EQ(font->error, c.error) << c.name;
    EXPECT_EQ(font->face.kind, jfont_face_kind::none) << c.name;
    EXPECT_EQ(held, before) << c.name << ": memory kept";
}

INSTANTIATE_TEST_SUITE_P(Fonts, Refused, ::testing::ValuesIn(refusal_cases()),
                         [](const ::testing::TestParamInfo<refusal_case>& info) { return info.param.name; });

// The limits' other side: the largest glyph, and the most characters.
TEST(FreetypeLimits, TheLargestGlyphAndTheMostCharacters)
{
    const auto large = read(bytes_of(one_glyph(255, 32, 32, -4)), 32);
    ASSERT_EQ(large->error, "");
    const glyph_view g = view(large->file(), large->file().glyph_of(U'A'));
    EXPECT_EQ(difference({255, 32, 32, 0, 0, picture(32, std::string(32, '#'))}, g), "");

    const auto many = read(many_characters(jfont_max_file_glyphs), 8);
    ASSERT_EQ(many->error, "");
    EXPECT_EQ(many->file().glyphs.size(), std::size_t(jfont_max_file_glyphs));
    EXPECT_GE(many->file().glyph_of(char32_t(0x10000 + jfont_max_file_glyphs - 1)), 0);
    EXPECT_EQ(difference({8, 8, 8, 0, 0, picture(8, std::string(8, '#'))}, view(many->file(), 0)), "");
}

// ---- Memory refused, threads at once ----------------------------------------------

struct memory_case {
    const char* name;
    std::string path;
    int pixel_size;
    long all_below; // allocations refused each in turn; beyond them, one in every
    long every;
};

// Allocations refused in turn, all of them for a small font: each refusal
// either fails the read with a reason, or, where FreeType could do without
// what it asked for, reads the font as it is read with all it asks; nothing
// is kept. NOTE: not a BDF font: FreeType 2.12's BDF driver, whose property
// table was refused, frees a table that it never had.
const memory_case memory_cases[] = {
    {"PcfLatin1", std::string(JFONT_SHINONOME_DIR) + "/shnm8x16a.pcf.gz", 16, 1L << 30, 1},
    {"PcfJisX0208", std::string(JFONT_SHINONOME_DIR) + "/shnmk16.pcf.gz", 16, 400, 97},
    {"Misaki", JFONT_TTF_PATH, 8, 400, 251},
    {"DotGothic16", JFONT_DOTGOTHIC16_PATH, 16, 400, 997},
};

class FreetypeMemory : public ::testing::TestWithParam<memory_case> {};

TEST_P(FreetypeMemory, RefusedAllocations)
{
    const memory_case& c = GetParam();
    const bytes data = read_file(c.path);
    made = 0;
    const auto whole = read(data, c.pixel_size);
    ASSERT_EQ(whole->error, "") << c.name;
    const long allocations = made;
    ASSERT_GT(allocations, 0);
    int tried = 0, failed = 0, wrong = 0;
    for (long n = 0; n < allocations; ++n) {
        if (n >= c.all_below && n % c.every)
            continue;
        ++tried;
        const long before = held;
        made = 0;
        refused = n;
        {
            const auto font = read(data, c.pixel_size);
            refused = -1;
            std::string fault;
            if (!font->error.empty())
                ++failed;
            else if (font->file().glyphs.size() != whole->file().glyphs.size())
                fault = "another number of glyphs";
            else
                for (std::size_t i = 0; i < whole->file().glyphs.size() && fault.empty(); ++i)
                    fault = difference(view(whole->file(), int(i)), view(font->file(), int(i)));
            if (!fault.empty() && wrong++ < 5)
                ADD_FAILURE() << c.name << ", allocation " << n << " refused: " << fault;
        }
        EXPECT_EQ(held, before) << c.name << ", allocation " << n << " refused: memory kept";
    }
    EXPECT_EQ(wrong, 0) << c.name;
    EXPECT_GT(failed, 0) << c.name;
    std::printf("%s: %ld allocations, %d of them refused in turn, which failed %d reads\n", c.name, allocations,
                tried, failed);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FreetypeMemory, ::testing::ValuesIn(memory_cases),
                         [](const ::testing::TestParamInfo<memory_case>& info) { return info.param.name; });

struct thread_work {
    const bytes* data;
    int pixel_size;
    const read_font* reference;
    std::string fault;
};

int read_and_compare(void* p)
{
    auto& work = *static_cast<thread_work*>(p);
    for (int round = 0; round < 3 && work.fault.empty(); ++round) {
        const auto font = read(*work.data, work.pixel_size);
        if (!font->error.empty())
            work.fault = font->error;
        else if (font->file().glyphs.size() != work.reference->file().glyphs.size())
            work.fault = "another number of glyphs";
        else
            for (std::size_t i = 0; i < font->file().glyphs.size() && work.fault.empty(); ++i)
                work.fault = difference(view(work.reference->file(), int(i)), view(font->file(), int(i)));
    }
    return 0;
}

// Threads that read fonts at once each read what one thread reads alone.
TEST(FreetypeThreads, ReadAtOnce)
{
    const bytes misaki = read_file(JFONT_TTF_PATH);
    const bytes shinonome = read_file(std::string(JFONT_SHINONOME_DIR) + "/shnmk16.pcf.gz");
    const auto misaki_alone = read(misaki, 8), shinonome_alone = read(shinonome, 16);
    ASSERT_EQ(misaki_alone->error, "");
    ASSERT_EQ(shinonome_alone->error, "");
    std::vector<thread_work> work;
    for (int i = 0; i < 6; ++i)
        work.push_back(i % 2 ? thread_work{&misaki, 8, misaki_alone.get(), ""}
                             : thread_work{&shinonome, 16, shinonome_alone.get(), ""});
    std::vector<SDL_Thread*> threads;
    for (thread_work& w : work) {
        threads.push_back(SDL_CreateThread(read_and_compare, "jfont-reader", &w));
        ASSERT_NE(threads.back(), nullptr) << SDL_GetError();
    }
    for (SDL_Thread* t : threads)
        SDL_WaitThread(t, nullptr);
    for (std::size_t i = 0; i < work.size(); ++i)
        EXPECT_EQ(work[i].fault, "") << "thread " << i;
}

} // namespace
