// The FreeType reader, each font against a source of its own: Debian's PCF
// fonts against their BDF, which pcf2bdf makes and this test reads itself,
// their codes read as Unicode by Python's codecs; the sheets' font, Misaki,
// against the shipped sheets' cells, and drawn through the library's API
// as the sheets draw; DotGothic16 against FreeType called here, and it and
// Misaki against their character maps and advances, as fontTools reads
// them; small BDF fonts written here against what they say. Then what it
// refuses, each with its reason; memory refused at every allocation; and
// threads reading at once.
#include "font/freetype.h"

#include "byte_cases.h"
#include "font_maps.h"
#include "kanji_cells.h"
#include "support/allocations.h"
#include "support/random.h"
#include "support/scratch.h"
#include "support/utf8.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <jfont.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using test::allocations::count_from_zero;
using test::allocations::held;
using test::allocations::largest;
using test::allocations::made;
using test::allocations::refused;
using test::allocations::total;

namespace {

using bytes = std::vector<std::uint8_t>;

// A file's bytes as they are.
bytes read_raw(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A font file's bytes, inflated by zlib where it is gzip-compressed, as
// the library's file reading hands them to a reader.
bytes read_file(const std::string& path)
{
    bytes b;
    if (gzFile in = gzopen(path.c_str(), "rb")) {
        char chunk[65536];
        int n;
        while ((n = gzread(in, chunk, sizeof chunk)) > 0)
            b.insert(b.end(), chunk, chunk + n);
        gzclose(in);
    }
    return b;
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
    std::string charset; // CHARSET_REGISTRY-CHARSET_ENCODING, lower case
    std::map<long, bdf_glyph> glyphs; // by ENCODING
};

std::string unquoted(std::istringstream& words)
{
    std::string w;
    words >> w;
    std::string s;
    for (char c : w)
        if (c != '"')
            s += char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bdf_font read_bdf(const std::string& path)
{
    bdf_font font;
    std::ifstream in(path);
    std::string line;
    long code = -1;
    bdf_glyph g;
    std::string registry, encoding;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "CHARSET_REGISTRY")
            registry = unquoted(words);
        else if (key == "CHARSET_ENCODING")
            encoding = unquoted(words);
        else if (key == "FONT_ASCENT")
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
    font.charset = registry + "-" + encoding;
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

// The Unicode character of each code of the JIS charsets, from Python's
// codecs (tests/jis_cases.py), by charset; the editions of a charset whose
// codes are the same characters read as one. ISO 8859-1's and ISO 10646's
// codes are Unicode's own.
const std::map<std::string, std::map<long, long>>& jis_characters()
{
    static const std::map<std::string, std::map<long, long>> sets = [] {
        std::map<std::string, std::map<long, long>> m;
        std::ifstream in(JFONT_JIS_CASES);
        std::string charset;
        long code, character;
        while (in >> charset >> std::hex >> code >> character)
            m[charset][code] = character;
        return m;
    }();
    return sets;
}

long character_of(std::string charset, long code)
{
    if (charset == "iso8859-1")
        return code <= 0xFF ? code : -1;
    if (charset == "iso10646-1")
        return code;
    if (charset == "jisx0208.1990-0")
        charset = "jisx0208.1983-0"; // the 1990 edition's two kanji more, 0x7425 and 0x7426, are Python's too
    if (charset == "jisx0213.2004-2")
        charset = "jisx0213.2000-2"; // the 2004 edition changed plane 1 alone
    const auto set = jis_characters().find(charset);
    if (set == jis_characters().end())
        return -1;
    const auto at = set->second.find(code);
    return at == set->second.end() ? -1 : at->second;
}

struct pcf_case {
    const char* file; // in X11's misc fonts
    int pixel_size;
};

// Half-width and full-width fonts of every size and charset that Debian's
// Japanese X11 fonts have.
constexpr pcf_case pcf_cases[] = {
    // xfonts-shinonome
    {"shnm6x12a.pcf.gz", 12},
    {"shnm6x12r.pcf.gz", 12},
    {"shnmk12.pcf.gz", 12},
    {"shnmk12p.pcf.gz", 12},
    {"shnm7x14a.pcf.gz", 14},
    {"shnm7x14r.pcf.gz", 14},
    {"shnmk14.pcf.gz", 14},
    {"shnm8x16a.pcf.gz", 16},
    {"shnm8x16r.pcf.gz", 16},
    {"shnm8x16rb.pcf.gz", 16},
    {"shnmk16.pcf.gz", 16},
    {"shnmk16b.pcf.gz", 16},
    {"shnm9x18a.pcf.gz", 18},
    {"shnm9x18r.pcf.gz", 18},
    // xfonts-a12k12
    {"a12.pcf.gz", 12},
    {"k12.pcf.gz", 12},
    // xfonts-kaname
    {"kaname-latin1.pcf.gz", 12},
    {"knm12p.pcf.gz", 12},
    {"knmzn12x.pcf.gz", 12},
    // xfonts-jisx0213
    {"K12-2004-1.pcf.gz", 12},
    {"K12-2000-2.pcf.gz", 12},
    {"K14-2004-1.pcf.gz", 14},
    {"K14-2000-2.pcf.gz", 14},
    {"jiskan16-2004-1.pcf.gz", 16},
    {"jiskan16-2000-2.pcf.gz", 16},
};

class PcfFont : public ::testing::TestWithParam<pcf_case> {};

// Every glyph of the font that stands for a character, under its Unicode
// character: the advance, box, offsets and rows that its BDF gives, placed
// by its ascent and descent, grown where a glyph reaches beyond them. The
// face holds nothing else: a character that two codes stand for is the
// first's, and code page 932's readings of JIS characters are the
// lookup's to find, not the face's to hold twice.
TEST_P(PcfFont, EveryGlyphAsItsBdfHasIt)
{
    if (std::string(JFONT_PCF2BDF).empty())
        GTEST_SKIP() << "no pcf2bdf that this build's tests can start";
    const pcf_case& c = GetParam();
    const std::string pcf = std::string(JFONT_PCF_DIR) + "/" + c.file;
    const std::string bdf_path = test::scratch_path(std::string(c.file) + ".bdf");
    const std::string command = std::string("'") + JFONT_PCF2BDF + "' -o '" + bdf_path + "' '" + pcf + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const bdf_font bdf = read_bdf(bdf_path);
    std::remove(bdf_path.c_str());
    ASSERT_FALSE(bdf.glyphs.empty()) << bdf_path;

    const auto font = read(read_file(pcf), c.pixel_size);
    ASSERT_EQ(font->error, "") << c.file;
    int ascent = bdf.ascent, descent = bdf.descent;
    for (const auto& [code, g] : bdf.glyphs)
        if (g.w > 0 && g.h > 0)
            ascent = std::max(ascent, g.y + g.h), descent = std::max(descent, -g.y);
    EXPECT_EQ(font->face.ascent, ascent) << c.file;
    EXPECT_EQ(font->face.descent, descent) << c.file;

    std::map<long, long> first_code; // by character
    int wrong = 0;
    for (const auto& [code, g] : bdf.glyphs) {
        const long character = character_of(bdf.charset, code);
        if (character < 0 || !first_code.emplace(character, code).second)
            continue;
        const glyph_view want{g.advance, g.w, g.h, g.x, ascent - g.y - g.h, g.rows};
        const int index = font->file().glyph_of(char32_t(character));
        const std::string fault = index < 0 ? "not in the face" : difference(want, view(font->file(), index));
        if (!fault.empty() && wrong++ < 5)
            ADD_FAILURE() << c.file << " code 0x" << std::hex << code << " (" << hex(char32_t(character))
                          << "): " << fault;
    }
    EXPECT_EQ(wrong, 0) << c.file;
    EXPECT_GT(first_code.size(), 0u) << c.file << ": no code of " << bdf.charset << " read";
    EXPECT_EQ(font->file().glyphs.size(), first_code.size()) << c.file;
    std::printf("%s (%s) at %d pixels: %zu glyphs compared, of %zu in its BDF\n", c.file, bdf.charset.c_str(),
                c.pixel_size, first_code.size(), bdf.glyphs.size());
}

INSTANTIATE_TEST_SUITE_P(Debian, PcfFont, ::testing::ValuesIn(pcf_cases),
                         [](const ::testing::TestParamInfo<pcf_case>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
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
    std::size_t cut = 0; // bytes cut from the file's end
};

// Sizes at which every advance of the font scales to whole pixels, but for
// DotGothic16's few of 600 units, which round to the nearest. A font less
// its last kilobyte, which its hinting tables and signature hold (fpgm,
// prep, DSIG), is still whole enough for FreeType, which opens it and
// loads every glyph, and so for the reader.
const outline_case outline_cases[] = {
    {"DotGothic16_16px", JFONT_DOTGOTHIC16_PATH, &dotgothic16_map, 16},
    {"DotGothic16_32px", JFONT_DOTGOTHIC16_PATH, &dotgothic16_map, 32},
    {"DotGothic16LessItsLastKilobyte", JFONT_DOTGOTHIC16_PATH, &dotgothic16_map, 16, 1024},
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
    bytes data = read_file(c.path);
    data.resize(data.size() - c.cut);
    const auto font = read(data, c.pixel_size);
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

// ---- DotGothic16 against FreeType itself ------------------------------------------

// A glyph's ink as points (x right of the pen, y above the baseline), in order.
using ink = std::vector<std::pair<int, int>>;

ink ink_of(const glyph_view& g, int ascent)
{
    ink points;
    for (int r = 0; r < g.h; ++r)
        for (int c = 0; c < g.w; ++c)
            if (g.rows[std::size_t(r)][std::size_t(c)] == '#')
                points.emplace_back(g.left + c, ascent - g.top - r);
    std::sort(points.begin(), points.end());
    return points;
}

// The ink of the glyph that FreeType has rendered in the slot, one bit a
// pixel, its leftmost pixel a byte's high bit; its rows run top down, or
// bottom up where its pitch is negative.
ink ink_of(const FT_GlyphSlotRec& slot)
{
    const FT_Bitmap& b = slot.bitmap;
    ink points;
    for (unsigned r = 0; r < b.rows; ++r) {
        const unsigned row = b.pitch < 0 ? b.rows - 1 - r : r;
        const unsigned char* bits = b.buffer + std::ptrdiff_t(row) * std::abs(b.pitch);
        for (unsigned c = 0; c < b.width; ++c)
            if (bits[c / 8] >> (7 - c % 8) & 1)
                points.emplace_back(slot.bitmap_left + int(c), slot.bitmap_top - int(r));
    }
    std::sort(points.begin(), points.end());
    return points;
}

std::string shown(const ink& points)
{
    std::string s;
    for (const auto& [x, y] : points)
        s += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return s;
}

// DotGothic16 at its own size, 16 pixels: every character of its character
// map (fontTools') drawn with the ink that FreeType gives it when the test
// asks for it alone (the font's own hinting for one bit a pixel, and none
// where it has none: Debian 12's DotGothic16 1.000 has instructions, Debian
// 13's 1.101 none), at the pen and baseline that FreeType places it by, and
// with the advance of its font units scaled to the size.
TEST(DotGothic16, EveryGlyphAsFreetypeDrawsIt)
{
    constexpr int pixel_size = 16;
    const auto font = read(read_file(JFONT_DOTGOTHIC16_PATH), pixel_size);
    ASSERT_EQ(font->error, "");
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, JFONT_DOTGOTHIC16_PATH, 0, &face), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, pixel_size), 0);
    const font_map& map = dotgothic16_map;
    int wrong = 0, inked = 0;
    for (const font_character& ch : map.characters) {
        std::string fault;
        const int index = font->file().glyph_of(ch.code);
        if (FT_Load_Char(face, ch.code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT) != 0) {
            fault = "FreeType cannot load it";
        } else if (index < 0) {
            fault = "not in the face";
        } else {
            const glyph_view g = view(font->file(), index);
            const int advance = (2 * ch.advance * pixel_size + map.units_per_em) / (2 * map.units_per_em);
            const ink want = ink_of(*face->glyph), got = ink_of(g, font->face.ascent);
            inked += !want.empty();
            if (g.advance != advance)
                fault = "advance " + std::to_string(g.advance) + ", want " + std::to_string(advance);
            else if (got != want)
                fault = "ink" + shown(got) + "\nwant" + shown(want);
        }
        if (!fault.empty() && wrong++ < 5)
            ADD_FAILURE() << hex(ch.code) << ": " << fault;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inked, 7000);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    std::printf("DotGothic16 at %d pixels: %zu characters, %d with ink\n", pixel_size, map.characters.size(),
                inked);
}

// ---- Misaki through the library's API, against the sheets -----------------------

// A surface of 32 bits a pixel, black.
SDL_Surface* black_surface(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s)
        SDL_FillRect(s, nullptr, 0);
    return s;
}

picture picture_of(SDL_Surface* s)
{
    picture p;
    for (int y = 0; y < s->h; ++y) {
        std::string row;
        for (int x = 0; x < s->w; ++x) {
            const Uint32 v = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
            row += v == 0 ? '.' : v == 0xFFFFFFFF ? '#' : '?';
        }
        p.push_back(row);
    }
    return p;
}

// Misaki opened at 8 pixels with sdl_jfont_open draws what the built-in
// sheets draw, pixel for pixel: every full-width character that both have
// (the sheets' cells of row 14 and the like aside), and for each cell of
// the byte sheet the full-width character that it was drawn from, which
// the sheets draw for ASCII and the half-width katakana (Misaki's own
// half-width glyphs for those are narrower, and code page 932's readings
// of JIS cells are its own glyphs, not the cells'). Each is drawn alone in
// white, at a corner with room around it, through the API, on surfaces of
// its own.
TEST(MisakiDrawn, AsTheSheetsDrawIt)
{
    sdl_jfont_font* file = sdl_jfont_open(JFONT_TTF_PATH, 8);
    ASSERT_NE(file, nullptr) << SDL_GetError();
    sdl_jfont_font* sheets = sdl_jfont_open_sheets(JFONT_SHEET_PATH, JFONT_KANJI_SHEET_PATH);
    ASSERT_NE(sheets, nullptr) << SDL_GetError();
    SDL_Surface* drawn = black_surface(16, 16);
    SDL_Surface* want = black_surface(16, 16);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(want, nullptr);

    std::map<char32_t, bool> in_file;
    for (const font_character& ch : misaki_map.characters)
        in_file[ch.code] = true;
    struct pair {
        char32_t sheets, file; // the text each font draws
    };
    std::vector<pair> pairs;
    for (const byte_case& b : byte_cases)
        if (b.glyph == byte_glyph::character)
            pairs.push_back({b.code >= 0xA1 ? char32_t(0xFF61 + b.code - 0xA1) : char32_t(b.code), b.drawn});
    for (const auto& [code, cell] : kanji::owners())
        if (in_file.contains(code))
            pairs.push_back({code, code});

    sdl_jfont_style style{};
    style.color = SDL_Color{255, 255, 255, 255};
    sdl_jfont_box box{};
    box.x = box.y = 4;
    int wrong = 0;
    for (const pair& p : pairs) {
        const std::string file_text = test::utf8_of(p.file), sheets_text = test::utf8_of(p.sheets);
        SDL_FillRect(drawn, nullptr, 0);
        SDL_FillRect(want, nullptr, 0);
        std::string fault;
        if (!in_file.contains(p.file))
            fault = "not in the font";
        else if (sdl_jfont_draw(drawn, file, &style, &box, file_text.c_str(), nullptr) != 0 ||
                 sdl_jfont_draw(want, sheets, &style, &box, sheets_text.c_str(), nullptr) != 0)
            fault = SDL_GetError();
        else if (picture_of(drawn) != picture_of(want))
            fault = "drawn" + shown(picture_of(drawn)) + "\nthe sheets draw " + hex(p.sheets) +
                    shown(picture_of(want));
        if (!fault.empty() && wrong++ < 5)
            ADD_FAILURE() << hex(p.file) << ": " << fault;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(pairs.size(), 7000u);
    std::printf("Misaki at 8 pixels and the sheets: %zu characters drawn alike\n", pairs.size());
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(want);
    sdl_jfont_close(file);
    sdl_jfont_close(sheets);
}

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

// A BDF font's one glyph under its charset, as jfont's own readers read
// charsets: JIS X 0208's code 0x2141 (row 1, cell 33) is the wave dash,
// which the lookup, not the face, finds for code page 932's full-width
// tilde; JIS X 0201's 0x5C is the yen sign; a font that names no charset
// is Unicode's.
const charset_case charset_cases[] = {
    {"Unicode", "ISO10646", "1", 0x3042, {0x3042}, ""},
    {"Latin1", "ISO8859", "1", 0xE9, {0xE9}, ""},
    {"JisX0201Roman", "JISX0201.1976", "0", 0x5C, {0xA5}, ""},
    {"JisX0201Kana", "JISX0201.1976", "0", 0xB1, {0xFF71}, ""},
    {"JisX0201Control", "JISX0201.1976", "0", 0x0A, {}, "a font of 0 glyphs: jfont reads 1 to 65535"},
    {"JisX0208_1978", "JISX0208.1978", "0", 0x2422, {0x3042}, ""},
    {"JisX0208_1983", "JISX0208.1983", "0", 0x2422, {0x3042}, ""},
    {"JisX0208_1990", "JISX0208.1990", "0", 0x2422, {0x3042}, ""},
    {"JisX0208LowerCase", "jisx0208.1983", "0", 0x2422, {0x3042}, ""},
    {"JisX0208WaveDash", "JISX0208.1990", "0", 0x2141, {0x301C}, ""},
    {"JisX0208Row14", "JISX0208.1990", "0", 0x2E21, {}, "a font of 0 glyphs: jfont reads 1 to 65535"},
    {"JisX0213Plane1", "JISX0213.2004", "1", 0x2E21, {0x4FF1}, ""},
    {"JisX0213Plane2", "JISX0213.2000", "2", 0x2121, {0x20089}, ""},
    {"JisX0208Gr", "JISX0208.1983", "1", 0xA4A2, {},
     "a font of the charset JISX0208.1983-1, which jfont cannot map to Unicode"},
    {"Koi8", "KOI8", "R", 0xC1, {}, "a font of the charset KOI8-R, which jfont cannot map to Unicode"},
    {"NoCharset", "", "", 0x41, {0x41}, ""},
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

// Where a TrueType font's table tag begins, from its table directory: the
// count of tables at byte 4, then 16 bytes a table from byte 12, its
// offset the third 4 bytes, big-endian. 0 for none.
std::size_t table_offset(const bytes& font, const char* tag)
{
    const auto be = [&](std::size_t at, int n) {
        std::size_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | font[at + std::size_t(i)];
        return v;
    };
    const std::size_t tables = be(4, 2);
    for (std::size_t i = 0; i < tables; ++i)
        if (std::memcmp(&font[12 + 16 * i], tag, 4) == 0)
            return be(12 + 16 * i + 8, 4);
    return 0;
}

std::vector<refusal_case> refusal_cases()
{
    const bytes misaki = read_file(JFONT_TTF_PATH), dotgothic = read_file(JFONT_DOTGOTHIC16_PATH);
    const bytes shinonome = read_file(std::string(JFONT_PCF_DIR) + "/shnmk16.pcf.gz");
    const bytes gzip = read_raw(std::string(JFONT_PCF_DIR) + "/shnmk16.pcf.gz");
    const char* unknown = "not a font that FreeType reads: unknown file format (FreeType's error 2)";
    const char* short_stream = "not a font that FreeType reads: invalid stream operation (FreeType's error 85)";
    // FreeType opens DotGothic16 less its last kilobyte, which its hinting
    // tables hold (OutlineFont reads it so), but not without its loca.
    const std::size_t loca = table_offset(dotgothic, "loca");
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
        {"DotGothic16CutAtItsLoca", cut(dotgothic, loca), 16,
         "not a font that FreeType reads: locations (loca) table missing (FreeType's error 144)"},
        {"Gzip", gzip, 16, "a gzip-compressed font, which jfont reads only inflated"},
        {"GzipHalf", cut(gzip, gzip.size() / 2), 16, "a gzip-compressed font, which jfont reads only inflated"},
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
// fails the read, saying so, though FreeType could have done without some
// of them (Misaki's glyphs then come from its outlines instead of its
// strike, in other boxes); nothing is kept; and a read with all it asks
// for afterwards is the read before. NOTE: not a BDF font: FreeType 2.12's
// BDF driver, whose property table was refused, frees a table that it
// never had.
const memory_case memory_cases[] = {
    {"PcfLatin1", std::string(JFONT_PCF_DIR) + "/shnm8x16a.pcf.gz", 16, 1L << 30, 1},
    {"PcfJisX0208", std::string(JFONT_PCF_DIR) + "/shnmk16.pcf.gz", 16, 400, 97},
    {"Misaki", JFONT_TTF_PATH, 8, 400, 251},
    {"DotGothic16", JFONT_DOTGOTHIC16_PATH, 16, 400, 997},
};

class FreetypeMemory : public ::testing::TestWithParam<memory_case> {};

std::string differences(const read_font& want, const read_font& got)
{
    if (!got.error.empty())
        return got.error;
    if (got.file().glyphs.size() != want.file().glyphs.size())
        return "another number of glyphs";
    for (std::size_t i = 0; i < want.file().glyphs.size(); ++i)
        if (std::string fault = difference(view(want.file(), int(i)), view(got.file(), int(i))); !fault.empty())
            return fault;
    return "";
}

TEST_P(FreetypeMemory, RefusedAllocations)
{
    const memory_case& c = GetParam();
    const bytes data = read_file(c.path);
    made = 0;
    const auto whole = read(data, c.pixel_size);
    ASSERT_EQ(whole->error, "") << c.name;
    const long allocations = made;
    ASSERT_GT(allocations, 0);
    int tried = 0, wrong = 0;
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
            if (font->error.find("Out of memory") == std::string::npos && wrong++ < 5)
                ADD_FAILURE() << c.name << ", allocation " << n << " refused: "
                              << (font->error.empty() ? "read all the same" : font->error);
        }
        EXPECT_EQ(held, before) << c.name << ", allocation " << n << " refused: memory kept";
    }
    EXPECT_EQ(wrong, 0) << c.name;
    const auto again = read(data, c.pixel_size);
    EXPECT_EQ(differences(*whole, *again), "") << c.name << ", read again";
    std::printf("%s: %ld allocations, %d of them refused in turn\n", c.name, allocations, tried);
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
        work.fault = differences(*work.reference, *font);
    }
    return 0;
}

// Threads that read fonts at once each read what one thread reads alone.
TEST(FreetypeThreads, ReadAtOnce)
{
    const bytes misaki = read_file(JFONT_TTF_PATH);
    const bytes shinonome = read_file(std::string(JFONT_PCF_DIR) + "/shnmk16.pcf.gz");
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
