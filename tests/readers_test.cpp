// The BDF and PCF readers, gzip and the charsets. Debian's Japanese bitmap
// fonts, as shipped and remade at test time in a BDF and in PCFs of every
// layout, against FreeType's reading of the same files: every glyph's box,
// pixels and advance, and the font's ascent and descent. The charsets
// against what tests/jis_cases.py derives from Python's codecs. Then files
// crafted here that each must be refused with its reason, what a read
// allocates against the bound font_file.h gives, and every allocation
// refused in turn.
#include "font/bdf.h"
#include "font/encodings.h"
#include "font/file_face.h"
#include "font/font_file.h"
#include "font/gzip.h"
#include "font/pcf.h"
#include "jfont.h" // and through it the header of the SDL that the library is built for
#include "support/allocations.h"
#include "support/scratch.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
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

bytes read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const bytes& data)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

bytes bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

std::string replaced(std::string s, const std::string& from, const std::string& to)
{
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

std::string font_path(const std::string& file) { return std::string(JFONT_X11_MISC_FONTS) + "/" + file; }

// The whole of a gzip member, made by zlib here.
bytes gzip(const bytes& data, int level = 9)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    bytes out(deflateBound(&z, uLong(data.size())) + 32);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The bytes that zlib inflates a gzip member to, read here.
bytes gunzip(const bytes& data)
{
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, 16 + MAX_WBITS), Z_OK);
    bytes out;
    std::uint8_t chunk[65536];
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    int status;
    do {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    } while (status == Z_OK);
    EXPECT_EQ(status, Z_STREAM_END);
    inflateEnd(&z);
    return out;
}

// ---- The library's reading ----------------------------------------------------------

// A font read into a face, or the reason it was refused.
struct read_font {
    jfont_face face;
    std::string error; // empty when read

    read_font() = default;
    read_font(const read_font&) = delete;
    read_font& operator=(const read_font&) = delete;
    ~read_font() { jfont_free_file(face.file); }
    bool ok() const { return error.empty(); }
};

std::string error_now()
{
    const std::string e = SDL_GetError();
    return e.empty() ? "(refused without a reason)" : e;
}

std::unique_ptr<read_font> read_path(const std::string& path, int pixel_size = 0)
{
    auto font = std::make_unique<read_font>();
    SDL_ClearError();
    if (!jfont_read_font_file(path.c_str(), pixel_size, font->face))
        font->error = error_now();
    return font;
}

enum class format { bdf, pcf, gzip };

// The data through one reader, or gzip's and then the reader its bytes call for.
std::unique_ptr<read_font> read_memory(format f, const bytes& data, int pixel_size = 0)
{
    auto font = std::make_unique<read_font>();
    SDL_ClearError();
    jfont_file_builder b;
    bool ok = false;
    if (f == format::gzip) {
        std::uint8_t* out = nullptr;
        std::size_t size = 0;
        if (jfont_inflate_gzip(data.data(), data.size(), &out, &size)) {
            const bool bdf = size >= 9 && std::memcmp(out, "STARTFONT", 9) == 0;
            ok = bdf ? jfont_read_bdf(out, size, pixel_size, b) : jfont_read_pcf(out, size, pixel_size, b);
            jfont_release(out);
        }
    } else {
        ok = f == format::bdf ? jfont_read_bdf(data.data(), data.size(), pixel_size, b)
                              : jfont_read_pcf(data.data(), data.size(), pixel_size, b);
    }
    if (!ok || !jfont_finish_file(b, font->face))
        font->error = error_now();
    return font;
}

// A glyph as both readers give it: its box, where it lies (bitmap_left and
// bitmap_top as FreeType has them: from the pen, and above the baseline)
// and its advance, and its pixels as rows of '#' and '.'.
struct glyph_view {
    int advance = 0, w = 0, h = 0, left = 0, top = 0;
    std::vector<std::string> rows;

    bool operator==(const glyph_view&) const = default;
};

std::string shown(const glyph_view& g)
{
    std::ostringstream s;
    s << "advance " << g.advance << ", " << g.w << " x " << g.h << " at " << g.left << ", " << g.top;
    for (const std::string& row : g.rows)
        s << "\n    " << row;
    return s.str();
}

glyph_view view(const jfont_face& face, int index)
{
    const jfont_file_glyph& g = face.file.glyphs[std::size_t(index)];
    glyph_view v{g.advance, g.w, g.h, g.left, face.ascent - g.top, {}};
    const jfont_wide_rows rows = face.file.rows_of(g);
    for (int r = 0; r < g.h; ++r) {
        std::string row;
        for (int c = 0; c < g.w; ++c)
            row += rows[r] >> c & 1 ? '#' : '.';
        v.rows.push_back(row);
    }
    return v;
}

// ---- FreeType's reading ---------------------------------------------------------------

FT_Library freetype()
{
    static FT_Library library = [] {
        FT_Library l = nullptr;
        EXPECT_EQ(FT_Init_FreeType(&l), 0);
        return l;
    }();
    return library;
}

// A font file as FreeType reads it: its one strike, through its one
// character map, which is of the font's own codes.
struct ft_font {
    FT_Face face = nullptr;
    std::string charset; // registry-encoding, in lower case
    long default_char = -1;
    int ascent = 0, descent = 0, pixel_size = 0;

    bytes data; // the file, inflated by zlib where it is gzip's

    // NOTE: from memory, inflated here: FreeType reads a gzip-compressed
    // font as a stream that it inflates again from its start for each glyph
    // before the last one read, seconds for a font of kanji.
    explicit ft_font(const std::string& path) : data(read_file(path))
    {
        if (data.size() > 2 && data[0] == 0x1F && data[1] == 0x8B)
            data = gunzip(data);
        if (const FT_Error e = FT_New_Memory_Face(freetype(), data.data(), FT_Long(data.size()), 0, &face); e != 0) {
            ADD_FAILURE() << "FreeType cannot open " << path << ": error " << e;
            face = nullptr;
            return;
        }
        EXPECT_EQ(face->num_fixed_sizes, 1) << path;
        EXPECT_EQ(FT_Select_Size(face, 0), 0) << path;
        EXPECT_EQ(face->num_charmaps, 1) << path;
        if (face->num_charmaps > 0) {
            EXPECT_EQ(FT_Set_Charmap(face, face->charmaps[0]), 0);
        }
        ascent = int(face->size->metrics.ascender >> 6);
        descent = int(-face->size->metrics.descender >> 6);
        pixel_size = int(face->available_sizes[0].y_ppem >> 6);
        const char *encoding = nullptr, *registry = nullptr;
        if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) == 0 && registry && encoding) {
            charset = std::string(registry) + "-" + encoding;
            std::transform(charset.begin(), charset.end(), charset.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
        }
        BDF_PropertyRec p;
        if (FT_Get_BDF_Property(face, "DEFAULT_CHAR", &p) == 0 &&
            (p.type == BDF_PROPERTY_TYPE_INTEGER || p.type == BDF_PROPERTY_TYPE_CARDINAL))
            default_char = p.type == BDF_PROPERTY_TYPE_INTEGER ? long(p.u.integer) : long(p.u.cardinal);
    }
    ft_font(const ft_font&) = delete;
    ft_font& operator=(const ft_font&) = delete;
    ~ft_font()
    {
        if (face)
            FT_Done_Face(face);
    }

    // The glyph of the font's code, or -1 where it has none. FreeType puts
    // the font's default glyph at index 0, which it gives no code, so the
    // default character's code is that glyph.
    long glyph_of(std::uint32_t code) const
    {
        const FT_UInt g = FT_Get_Char_Index(face, code);
        return g ? long(g) : long(code) == default_char ? 0 : -1;
    }

    glyph_view view(long index) const
    {
        glyph_view v;
        if (FT_Load_Glyph(face, FT_UInt(index), FT_LOAD_DEFAULT) != 0) {
            ADD_FAILURE() << "FreeType cannot load glyph " << index;
            return v;
        }
        const FT_GlyphSlot slot = face->glyph;
        EXPECT_EQ(slot->format, FT_GLYPH_FORMAT_BITMAP);
        EXPECT_EQ(slot->bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
        v.advance = int(slot->advance.x >> 6);
        v.w = int(slot->bitmap.width), v.h = int(slot->bitmap.rows);
        v.left = slot->bitmap_left, v.top = slot->bitmap_top;
        for (int r = 0; r < v.h; ++r) {
            const unsigned char* row = slot->bitmap.buffer + std::ptrdiff_t(r) * slot->bitmap.pitch;
            std::string s;
            for (int c = 0; c < v.w; ++c)
                s += row[c >> 3] >> (7 - (c & 7)) & 1 ? '#' : '.';
            v.rows.push_back(s);
        }
        return v;
    }
};

// ---- The characters of codes, from Python's codecs --------------------------------

// Each JIS charset's codes and their characters, as jis_cases.txt has them.
const std::map<std::string, std::map<std::uint32_t, char32_t>>& jis_cases()
{
    static const auto cases = [] {
        std::map<std::string, std::map<std::uint32_t, char32_t>> m;
        std::ifstream in(JFONT_JIS_CASES);
        std::string charset;
        std::uint32_t code;
        std::uint32_t c;
        while (in >> charset >> std::hex >> code >> c >> std::dec)
            m[charset][code] = c;
        EXPECT_FALSE(m.empty()) << JFONT_JIS_CASES;
        return m;
    }();
    return cases;
}

// The character of the code in a font of the charset, or 0xFFFFFFFF: the
// JIS editions of JIS X 0208 share their codes' characters.
char32_t character_of(const std::string& charset, std::uint32_t code)
{
    if (charset == "iso10646-1")
        return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) ? code : 0xFFFFFFFF;
    if (charset == "iso8859-1")
        return code < 0x100 ? code : 0xFFFFFFFF;
    const std::string name = charset.rfind("jisx0208.", 0) == 0    ? "jisx0208.1983-0"
                             : charset == "jisx0213.2004-2"        ? "jisx0213.2000-2"
                                                                   : charset;
    const auto set = jis_cases().find(name);
    if (set == jis_cases().end()) {
        ADD_FAILURE() << "no cases of the charset " << charset;
        return 0xFFFFFFFF;
    }
    const auto c = set->second.find(code);
    return c == set->second.end() ? 0xFFFFFFFF : c->second;
}

TEST(Charsets, EveryCodeIsTheCharacterPythonsCodecsGive)
{
    struct charset {
        const char *registry, *encoding, *cases;
    };
    constexpr charset charsets[] = {
        {"JISX0201.1976", "0", "jisx0201.1976-0"},   {"JISX0208.1983", "0", "jisx0208.1983-0"},
        {"jisx0208.1990", "0", "jisx0208.1983-0"},   {"JISX0213.2000", "1", "jisx0213.2000-1"},
        {"JISX0213.2004", "1", "jisx0213.2004-1"},   {"JISX0213.2000", "2", "jisx0213.2000-2"},
    };
    for (const charset& set : charsets) {
        const jfont_charset own = jfont_charset_of(set.registry, set.encoding);
        ASSERT_NE(own, jfont_charset::unknown) << set.registry << "-" << set.encoding;
        const auto& cases = jis_cases().at(set.cases);
        int wrong = 0;
        for (std::uint32_t code = 0; code <= 0xFFFF && wrong < 10; ++code) {
            const auto want = cases.find(code);
            const char32_t got = jfont_unicode_of(own, code);
            const char32_t expected = want == cases.end() ? jfont_no_character : want->second;
            if (got != expected) {
                ++wrong;
                ADD_FAILURE() << set.registry << "-" << set.encoding << " code 0x" << std::hex << code << ": U+"
                              << std::uint32_t(got) << ", want U+" << std::uint32_t(expected);
            }
        }
    }
    EXPECT_EQ(jfont_charset_of("ISO10646", "1"), jfont_charset::iso10646);
    EXPECT_EQ(jfont_charset_of("iso8859", "1"), jfont_charset::iso8859_1);
    EXPECT_EQ(jfont_charset_of(nullptr, nullptr), jfont_charset::iso10646);
    EXPECT_EQ(jfont_charset_of("KOI8", "R"), jfont_charset::unknown);
}

// ---- Debian's fonts against FreeType ----------------------------------------------

// What a read allocated against the bound that font_file.h and file_face.h
// give: the file, what its trailer says it inflates to and a byte, zlib's
// state, and 800 bytes a glyph and 8704 more to build its face.
void expect_within_bound(std::size_t file, std::size_t inflated, std::size_t glyphs, const std::string& what)
{
    const std::size_t zlib_state = inflated ? 48 << 10 : 0;
    const std::size_t bound = file + (inflated ? inflated + 1 : 0) + zlib_state + 800 * glyphs + 8704;
    EXPECT_LE(total, bound) << what << ": " << glyphs << " glyphs from " << file << " bytes";
    EXPECT_LE(largest, std::max({file, inflated + 1, 800 * glyphs + 8704})) << what;
}

// The file read by the library, against FreeType's reading of it: every
// code of the font that FreeType gives a glyph and the charset a
// character, that character's glyph in the face; and no glyph in the face
// beyond them.
void expect_as_freetype_reads(const std::string& path, const std::string& what)
{
    SCOPED_TRACE(what);
    const bytes file = read_file(path);
    ASSERT_FALSE(file.empty()) << path;
    const bool zipped = jfont_is_gzip(file.data(), file.size());
    const std::size_t inflated = zipped ? gunzip(file).size() : 0;

    const long before = held;
    count_from_zero();
    auto font = read_path(path);
    ASSERT_TRUE(font->ok()) << font->error;
    const std::size_t glyphs = font->face.file.glyphs.size();
    const std::size_t total_read = total, largest_read = largest;

    const ft_font ft(path);
    ASSERT_TRUE(ft.face);
    // The glyphs the file holds, as FreeType counts them: the builder is
    // begun with them, or the characters they have where fewer.
    total = total_read, largest = largest_read;
    expect_within_bound(file.size(), inflated, std::max<std::size_t>(glyphs, std::size_t(ft.face->num_glyphs)), what);
    EXPECT_EQ(font->face.ascent, ft.ascent);
    EXPECT_EQ(font->face.descent, ft.descent);

    // The codes of each character, the first the one a face keeps.
    std::map<char32_t, std::vector<std::uint32_t>> codes;
    for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
        const char32_t c = character_of(ft.charset, code);
        if (c != 0xFFFFFFFF && ft.glyph_of(code) >= 0)
            codes[c].push_back(code);
    }
    EXPECT_EQ(glyphs, codes.size()) << "glyphs in the face, against characters FreeType gives one";
    int wrong = 0;
    for (const auto& [c, of] : codes) {
        const int index = font->face.file.glyph_of(c);
        if (index < 0) {
            ADD_FAILURE() << "U+" << std::hex << std::uint32_t(c) << " (code 0x" << of[0] << "): no glyph";
            if (++wrong == 10)
                break;
            continue;
        }
        const glyph_view got = view(font->face, index);
        const bool same = std::any_of(of.begin(), of.end(),
                                      [&](std::uint32_t code) { return ft.view(ft.glyph_of(code)) == got; });
        if (!same) {
            ADD_FAILURE() << "U+" << std::hex << std::uint32_t(c) << " (code 0x" << of[0] << "):\n  read "
                          << shown(got) << "\n  FreeType " << shown(ft.view(ft.glyph_of(of[0])));
            if (++wrong == 10)
                break;
        }
    }

    // The size that the font is of, which a read at another refuses.
    auto sized = read_path(path, ft.pixel_size);
    EXPECT_TRUE(sized->ok()) << sized->error;
    auto other = read_path(path, ft.pixel_size + 1);
    EXPECT_NE(other->error.find("pixels, not " + std::to_string(ft.pixel_size + 1)), std::string::npos)
        << other->error;
    font.reset(), sized.reset(), other.reset();
    EXPECT_EQ(held, before) << "memory held after the faces were freed";
}

struct debian_font {
    const char* file;
    const char* package;
    bool every_layout; // all that bdftopcf makes well, else two with every option at its ends
};

// The PCF layouts that bdftopcf makes: glyph padding, scan unit, bit and
// byte order. NOTE: not rows padded to 8 bytes, which it labels as padded
// to 1, nor to less than their scan unit, where glyphs of sizes that are
// no multiple of the unit come out as its own ink metrics disagree with.
struct layout {
    int pad, unit;
    bool msb_bits, msb_bytes;
};

std::vector<layout> layouts(bool every)
{
    std::vector<layout> all;
    for (int pad : {1, 2, 4})
        for (int unit : {1, 2, 4})
            for (int bits = 0; bits < 2; ++bits)
                for (int bytes = 0; bytes < 2; ++bytes)
                    if (unit <= pad)
                        all.push_back({pad, unit, bits == 1, bytes == 1});
    if (every)
        return all;
    return {{1, 1, true, true}, {4, 4, false, false}};
}

// A PCF of another layout, made by bdftopcf from a BDF, and its name.
std::string made_pcf(const std::string& bdf, const std::string& stem, const layout& l)
{
    const std::string name = stem + "-p" + std::to_string(l.pad) + "u" + std::to_string(l.unit) +
                             (l.msb_bits ? "M" : "L") + (l.msb_bytes ? "m" : "l") + ".pcf";
    const std::string pcf = test::scratch_path(name);
    const std::string command = std::string(JFONT_BDFTOPCF) + " -p" + std::to_string(l.pad) + " -u" +
                                std::to_string(l.unit) + (l.msb_bits ? " -M" : " -L") +
                                (l.msb_bytes ? " -m" : " -l") + " -o " + pcf + " " + bdf;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return pcf;
}

// What a glyph draws: its advance, then each inked pixel from the pen on
// the baseline, whatever the box around them (bdftopcf may widen boxes to
// the font's, for a font of one width).
std::vector<int> ink(const jfont_face& face, int index)
{
    const glyph_view v = view(face, index);
    std::vector<int> out = {v.advance};
    for (int r = 0; r < v.h; ++r)
        for (int c = 0; c < v.w; ++c)
            if (v.rows[std::size_t(r)][std::size_t(c)] == '#')
                out.push_back((v.left + c) * 1000 + (v.top - r));
    return out;
}

// Two files of one font read alike: each character's glyph draws the same.
void expect_same_glyphs(const std::string& path, const std::string& other)
{
    auto a = read_path(path), b = read_path(other);
    ASSERT_TRUE(a->ok() && b->ok()) << a->error << b->error;
    ASSERT_EQ(a->face.file.glyphs.size(), b->face.file.glyphs.size()) << other;
    EXPECT_EQ(a->face.ascent, b->face.ascent) << other;
    EXPECT_EQ(a->face.descent, b->face.descent) << other;
    int wrong = 0;
    for (char32_t c = 0; c <= 0xFFFF && wrong < 10; ++c) {
        const int x = a->face.file.glyph_of(c), y = b->face.file.glyph_of(c);
        if ((x < 0) != (y < 0) || (x >= 0 && ink(a->face, x) != ink(b->face, y))) {
            ++wrong;
            ADD_FAILURE() << other << ": U+" << std::hex << std::uint32_t(c) << " is not " << path << "'s";
        }
    }
}

void PrintTo(const debian_font& f, std::ostream* out) { *out << f.file; }

class DebianFonts : public testing::TestWithParam<debian_font> {};

TEST_P(DebianFonts, EveryGlyphAsFreeTypeReadsIt)
{
    const debian_font& f = GetParam();
    const std::string path = font_path(f.file);
    ASSERT_FALSE(read_file(path).empty()) << path << " (of " << f.package << ")";
    expect_as_freetype_reads(path, f.file);

    // Its BDF, and PCFs of other layouts made from it, read as FreeType reads them.
    const std::string stem = std::string(f.file).substr(0, std::string(f.file).find('.'));
    const std::string bdf = test::scratch_path(stem + ".bdf");
    const std::string command = std::string(JFONT_PCF2BDF) + " -o " + bdf + " " + path;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    expect_as_freetype_reads(bdf, stem + ".bdf");
    expect_same_glyphs(path, bdf);
    for (const layout& l : layouts(f.every_layout)) {
        const std::string pcf = made_pcf(bdf, stem, l);
        expect_as_freetype_reads(pcf, pcf.substr(pcf.rfind('/') + 1));
        expect_same_glyphs(path, pcf);
        std::remove(pcf.c_str());
    }
    std::remove(bdf.c_str());
}

constexpr debian_font debian_fonts[] = {
    {"shnm6x12r.pcf.gz", "xfonts-shinonome", true},
    {"shnm7x14r.pcf.gz", "xfonts-shinonome", false},
    {"shnm8x16r.pcf.gz", "xfonts-shinonome", false},
    {"shnmk12.pcf.gz", "xfonts-shinonome", false},
    {"shnmk14.pcf.gz", "xfonts-shinonome", false},
    {"shnmk16.pcf.gz", "xfonts-shinonome", false},
    {"a12.pcf.gz", "xfonts-a12k12", true},
    {"k12.pcf.gz", "xfonts-a12k12", false},
    {"kaname-latin1.pcf.gz", "xfonts-kaname", false},
    {"knm12p.pcf.gz", "xfonts-kaname", false},
    {"knmzn12x.pcf.gz", "xfonts-kaname", false},
    {"K12-2004-1.pcf.gz", "xfonts-jisx0213", false},
    {"K12-2000-2.pcf.gz", "xfonts-jisx0213", false},
    {"K14-2004-1.pcf.gz", "xfonts-jisx0213", false},
    {"jiskan16-2004-1.pcf.gz", "xfonts-jisx0213", false},
    {"jiskan16-2000-2.pcf.gz", "xfonts-jisx0213", false},
    {"b16.pcf.gz", "xfonts-efont-unicode", false},
};

INSTANTIATE_TEST_SUITE_P(Readers, DebianFonts, testing::ValuesIn(debian_fonts),
                         [](const testing::TestParamInfo<debian_font>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// ---- Small fonts written here -------------------------------------------------------------

void put16(bytes& b, int v)
{
    b.push_back(std::uint8_t(v)), b.push_back(std::uint8_t(v >> 8));
}

void put32(bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> 8 * i));
}

void set32(bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> 8 * i);
}

std::uint32_t get32(const bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

constexpr std::uint32_t pcf_properties = 1, pcf_accelerators = 2, pcf_metrics = 4, pcf_bitmaps = 8, pcf_encodings = 32,
                        pcf_swidths = 64;

struct pcf_glyph {
    int left, right, advance, ascent, descent;
    std::vector<std::uint8_t> rows; // a byte a row: glyphs of up to 8 pixels
};

struct pcf_table {
    std::uint32_t type;
    bytes body; // its format word first
};

// A PCF file of these tables, least significant byte first throughout,
// each after the last, 4-byte aligned.
bytes pcf_file(const std::vector<pcf_table>& tables)
{
    bytes b = {1, 'f', 'c', 'p'};
    put32(b, std::uint32_t(tables.size()));
    std::size_t offset = 8 + 16 * tables.size();
    for (const pcf_table& t : tables) {
        put32(b, t.type), put32(b, get32(t.body, 0)), put32(b, std::uint32_t(t.body.size())),
            put32(b, std::uint32_t(offset));
        offset += (t.body.size() + 3) / 4 * 4;
    }
    for (const pcf_table& t : tables) {
        b.insert(b.end(), t.body.begin(), t.body.end());
        b.resize((b.size() + 3) / 4 * 4);
    }
    return b;
}

// The tables of a font of these glyphs, at these codes (of one byte),
// ISO 10646, 4 pixels above the baseline and 1 below.
std::vector<pcf_table> pcf_tables(const std::vector<pcf_glyph>& glyphs, const std::vector<int>& codes,
                                  const char* registry = "ISO10646", const char* encoding = "1")
{
    bytes props;
    put32(props, 0);
    std::string strings;
    std::vector<std::uint32_t> at;
    for (const char* s : {"FONT_ASCENT", "FONT_DESCENT", "CHARSET_REGISTRY", "CHARSET_ENCODING", registry, encoding}) {
        at.push_back(std::uint32_t(strings.size()));
        strings += s, strings += '\0';
    }
    put32(props, 4);
    const std::uint32_t values[] = {4, 1, at[4], at[5]};
    for (int i = 0; i < 4; ++i) {
        put32(props, at[std::size_t(i)]);
        props.push_back(i >= 2);
        put32(props, values[i]);
    }
    props.resize((props.size() + 3) / 4 * 4);
    put32(props, std::uint32_t(strings.size()));
    props.insert(props.end(), strings.begin(), strings.end());

    bytes metrics;
    put32(metrics, 0);
    put32(metrics, std::uint32_t(glyphs.size()));
    for (const pcf_glyph& g : glyphs)
        for (int v : {g.left, g.right, g.advance, g.ascent, g.descent, 0})
            put16(metrics, v);

    bytes bitmaps;
    put32(bitmaps, 0x8); // bits most significant first, bytes least, a byte's padding and unit
    put32(bitmaps, std::uint32_t(glyphs.size()));
    std::uint32_t size = 0;
    for (const pcf_glyph& g : glyphs) {
        put32(bitmaps, size);
        size += std::uint32_t(g.rows.size());
    }
    for (int i = 0; i < 4; ++i)
        put32(bitmaps, size);
    for (const pcf_glyph& g : glyphs)
        bitmaps.insert(bitmaps.end(), g.rows.begin(), g.rows.end());

    bytes encodings;
    put32(encodings, 0);
    const int low = *std::min_element(codes.begin(), codes.end()), high = *std::max_element(codes.begin(), codes.end());
    for (int v : {low, high, 0, 0, 0})
        put16(encodings, v);
    for (int c = low; c <= high; ++c) {
        const auto it = std::find(codes.begin(), codes.end(), c);
        put16(encodings, it == codes.end() ? 0xFFFF : int(it - codes.begin()));
    }
    // FreeType reads no PCF without accelerators: their flags, the font's
    // ascent and descent, its largest overlap and its glyphs' least and
    // largest metrics.
    bytes accelerators;
    put32(accelerators, 0);
    for (int i = 0; i < 8; ++i)
        accelerators.push_back(0);
    put32(accelerators, 4), put32(accelerators, 1), put32(accelerators, 0);
    for (int i = 0; i < 12; ++i)
        put16(accelerators, 0);
    bytes swidths;
    put32(swidths, 0);
    put32(swidths, 0);
    // In the order that FreeType reads them, which only reads on.
    return {{pcf_properties, props},       {pcf_accelerators, accelerators}, {pcf_metrics, metrics},
            {pcf_bitmaps, bitmaps},        {pcf_encodings, encodings},       {pcf_swidths, swidths}};
}

// 'A' and 'B', 5 x 5 and 4 x 3.
const std::vector<pcf_glyph> two_glyphs = {
    {0, 5, 6, 4, 1, {0x20, 0x50, 0xF8, 0x88, 0x88}},
    {1, 5, 6, 3, 0, {0xE0, 0x90, 0xE0}},
};

bytes two_glyph_pcf() { return pcf_file(pcf_tables(two_glyphs, {'A', 'B'})); }

const std::string two_glyph_bdf = "STARTFONT 2.1\n"
                                  "FONT -test-tiny-medium-r-normal--5-50-75-75-c-60-iso10646-1\n"
                                  "SIZE 5 75 75\n"
                                  "FONTBOUNDINGBOX 5 5 0 -1\n"
                                  "STARTPROPERTIES 4\n"
                                  "FONT_ASCENT 4\n"
                                  "FONT_DESCENT 1\n"
                                  "CHARSET_REGISTRY \"ISO10646\"\n"
                                  "CHARSET_ENCODING \"1\"\n"
                                  "ENDPROPERTIES\n"
                                  "CHARS 2\n"
                                  "STARTCHAR A\n"
                                  "ENCODING 65\n"
                                  "SWIDTH 1000 0\n"
                                  "DWIDTH 6 0\n"
                                  "BBX 5 5 0 -1\n"
                                  "BITMAP\n"
                                  "20\n50\nF8\n88\n88\n"
                                  "ENDCHAR\n"
                                  "STARTCHAR B\n"
                                  "ENCODING 66\n"
                                  "DWIDTH 6 0\n"
                                  "BBX 4 3 1 0\n"
                                  "BITMAP\n"
                                  "E0\n90\nE0\n"
                                  "ENDCHAR\n"
                                  "ENDFONT\n";

// The tiny fonts, written and read back by FreeType, then by the readers:
// FreeType and this test's writer agree on what they hold.
TEST(SmallFonts, ReadAsFreeTypeReadsThem)
{
    const std::string pcf = test::scratch_path("two.pcf"), bdf = test::scratch_path("two.bdf"),
                      zipped = test::scratch_path("two.pcf.gz");
    write_file(pcf, two_glyph_pcf());
    write_file(bdf, bytes_of(two_glyph_bdf));
    write_file(zipped, gzip(two_glyph_pcf()));
    expect_as_freetype_reads(pcf, "two.pcf");
    expect_as_freetype_reads(bdf, "two.bdf");
    expect_as_freetype_reads(zipped, "two.pcf.gz");
    for (const std::string& p : {pcf, bdf, zipped})
        std::remove(p.c_str());
}

// Glyphs of 5 and 3 rows, whose bitmaps begin at odd offsets, in the PCF
// layouts. bdftopcf wants every glyph's SWIDTH. NOTE: where a layout swaps
// bytes within units (its bit order not its byte order, units of 2 or 4),
// bdftopcf writes these glyphs blank, as pcf2bdf reads them too: Debian's
// fonts above stand for those layouts.
TEST(SmallFonts, OddSizedGlyphsInEveryLayout)
{
    const std::string bdf = test::scratch_path("odd.bdf");
    write_file(bdf, bytes_of(replaced(two_glyph_bdf, "ENCODING 66\n", "ENCODING 66\nSWIDTH 1000 0\n")));
    expect_as_freetype_reads(bdf, "odd.bdf");
    for (const layout& l : layouts(true)) {
        if (l.unit > 1 && l.msb_bits != l.msb_bytes)
            continue;
        const std::string pcf = made_pcf(bdf, "odd", l);
        expect_as_freetype_reads(pcf, pcf.substr(pcf.rfind('/') + 1));
        expect_same_glyphs(bdf, pcf);
        std::remove(pcf.c_str());
    }
    std::remove(bdf.c_str());
}

// ---- Files refused ----------------------------------------------------------------------

struct refused_file {
    const char* name;
    format f;
    bytes data;
    std::string error; // SDL's, whole
    int pixel_size = 0; // read at
};

std::vector<refused_file> refused_files()
{
    std::vector<refused_file> cases;
    auto bdf = [&](const char* name, const std::string& from, const std::string& to, const std::string& error) {
        cases.push_back({name, format::bdf, bytes_of(replaced(two_glyph_bdf, from, to)), error});
    };
    bdf("bdf version 1", "STARTFONT 2.1", "STARTFONT 1.0", "line 1: a BDF of version 1.0: jfont reads 2.x");
    bdf("bdf glyphs beyond the limit", "CHARS 2", "CHARS 65536", "line 11: a font of 65536 glyphs: jfont reads 1 to 65535");
    bdf("bdf no glyph", "CHARS 2", "CHARS 0", "line 11: a font of 0 glyphs: jfont reads 1 to 65535");
    // 48 bytes a glyph at the least: no more than the rest could hold.
    const std::size_t after_chars = two_glyph_bdf.size() - (two_glyph_bdf.find("CHARS 2\n") + 8);
    bdf("bdf more glyphs than its bytes hold", "CHARS 2", "CHARS " + std::to_string(after_chars / 48 + 1),
        "line 11: CHARS " + std::to_string(after_chars / 48 + 1) + ": more glyphs than the " +
            std::to_string(after_chars) + " bytes after it hold");
    bdf("bdf more glyphs than CHARS", "CHARS 2", "CHARS 1", "line 24: more glyphs than CHARS says: 1");
    bdf("bdf glyph wider than the limit", "BBX 5 5 0 -1\nBITMAP", "BBX 33 5 0 -1\nBITMAP",
        "line 12: a glyph of 33 x 5 pixels: jfont draws glyphs of up to 32 x 32");
    bdf("bdf glyph taller than the limit", "BBX 4 3 1 0", "BBX 4 33 1 0",
        "line 24: a glyph of 4 x 33 pixels: jfont draws glyphs of up to 32 x 32");
    bdf("bdf negative box", "BBX 4 3 1 0", "BBX -1 3 1 0",
        "line 24: a glyph of -1 x 3 pixels: jfont draws glyphs of up to 32 x 32");
    bdf("bdf fewer rows than its box", "E0\n90\nE0\n", "E0\n90\n", "line 31: a glyph of 3 rows with 2");
    bdf("bdf more rows than its box", "E0\n90\nE0\n", "E0\n90\nE0\nE0\n", "line 32: a glyph of more rows than its BBX's 3");
    bdf("bdf row too short", "E0\n90\nE0\n", "E0\n9\nE0\n", "line 30: a row too short for its glyph's 4 pixels");
    bdf("bdf row not hex", "E0\n90\nE0\n", "E0\n9G\nE0\n", "line 30: a row that is not hex digits");
    bdf("bdf glyph without encoding", "ENCODING 66\n", "", "line 24: a glyph without ENCODING");
    bdf("bdf glyph without box", "BBX 4 3 1 0\n", "", "line 24: a glyph without BBX");
    bdf("bdf glyph without bitmap", "BITMAP\nE0", "E0", "line 31: a glyph without BITMAP");
    bdf("bdf number too large", "ENCODING 66", "ENCODING 99999999999", "line 25: ENCODING of a number, which it lacks");
    bdf("bdf far offset", "BBX 4 3 1 0", "BBX 4 3 200 0",
        "line 24: a glyph that lies more than 127 pixels from where it is drawn");
    bdf("bdf unknown charset", "\"ISO10646\"", "\"KOI8\"", "a font of the charset KOI8-1, which jfont cannot map to Unicode");
    bdf("bdf ascent beyond the limit", "FONT_ASCENT 4", "FONT_ASCENT 128",
        "a font 128 pixels above its baseline and 1 below: each is 0 to 127, and not both 0");
    bdf("bdf properties unended", "ENDPROPERTIES\n", "", "line 10: STARTPROPERTIES without ENDPROPERTIES");
    bdf("bdf no endfont", "ENDFONT\n", "", "line 32: a file that ends before ENDFONT");
    bdf("bdf glyph before chars", "CHARS 2\n", "", "line 11: STARTCHAR before CHARS");
    cases.push_back({"bdf other pixel size", format::bdf,
                     bytes_of(replaced(two_glyph_bdf, "SIZE 5 75 75", "SIZE 5 150 150")),
                     "a font of 10 pixels, not 5", 5});

    const bytes good = two_glyph_pcf();
    auto pcf = [&](const char* name, bytes data, const std::string& error) {
        cases.push_back({name, format::pcf, std::move(data), error});
    };
    auto with = [&](std::vector<pcf_table> tables, std::uint32_t type, auto change) {
        for (pcf_table& t : tables)
            if (t.type == type)
                change(t.body);
        return pcf_file(tables);
    };
    const auto tables = pcf_tables(two_glyphs, {'A', 'B'});
    pcf("pcf not pcf", bytes{1, 'f', 'c', 'q', 1, 0, 0, 0}, "not a PCF file");
    pcf("pcf no table", [&] { bytes b = good; set32(b, 4, 0); return b; }(), "a PCF file of 0 tables: jfont reads 1 to 16");
    pcf("pcf too many tables", [&] { bytes b = good; set32(b, 4, 17); return b; }(),
        "a PCF file of 17 tables: jfont reads 1 to 16");
    pcf("pcf contents past the end", bytes(good.begin(), good.begin() + 40),
        "a PCF file that ends inside its table of contents");
    pcf("pcf table past the end", [&] { bytes b = good; set32(b, 8 + 32 + 12, 99999); return b; }(),
        "the metrics table begins at 99999, past the file's end at " + std::to_string(good.size()));
    pcf("pcf table in the contents", [&] { bytes b = good; set32(b, 8 + 32 + 12, 40); return b; }(),
        "the metrics table lies inside the table of contents");
    pcf("pcf tables overlapping",
        [&] { bytes b = good; set32(b, 8 + 48 + 12, get32(b, 8 + 32 + 12) + 8); return b; }(),
        "the bitmaps table overlaps the metrics table");
    pcf("pcf two tables of a kind", [&] { bytes b = good; set32(b, 8 + 64, pcf_metrics); return b; }(),
        "a PCF file of two metrics tables");
    pcf("pcf format not the contents'", [&] { bytes b = good; set32(b, 8 + 32 + 4, 0x100); return b; }(),
        "the metrics table's format is not the one the table of contents gives");
    pcf("pcf no bitmaps", pcf_file({tables[0], tables[1], tables[2], tables[4]}), "a PCF file without its bitmaps table");
    pcf("pcf glyphs beyond the limit", with(tables, pcf_metrics, [](bytes& b) { set32(b, 4, 65536); }),
        "a font of 65536 glyphs: jfont reads up to 65535");
    pcf("pcf metrics short", with(tables, pcf_metrics, [](bytes& b) { set32(b, 4, 3); }),
        "the metrics table, of 32 bytes, is shorter than what it says it holds");
    pcf("pcf glyph wider than the limit", with(tables, pcf_metrics, [](bytes& b) { b[8 + 2] = 40; }),
        "code 0x0041: a glyph of 40 x 5 pixels: jfont draws glyphs of up to 32 x 32");
    pcf("pcf glyph of negative width", with(tables, pcf_metrics, [](bytes& b) { b[8] = 9; }),
        "code 0x0041: a glyph of -4 x 5 pixels: jfont draws glyphs of up to 32 x 32");
    pcf("pcf bitmap outside its table", with(tables, pcf_bitmaps, [](bytes& b) { set32(b, 12, 7); }),
        "code 0x0042: a glyph whose bitmap lies outside the bitmaps table");
    pcf("pcf bitmap at a negative offset", with(tables, pcf_bitmaps, [](bytes& b) { set32(b, 8, 0xFFFFFFF0); }),
        "code 0x0041: a glyph whose bitmap lies outside the bitmaps table");
    pcf("pcf bitmaps larger than their table", with(tables, pcf_bitmaps, [](bytes& b) { set32(b, 16, 999); }),
        "the bitmaps table, of 40 bytes, is shorter than what it says it holds");
    pcf("pcf bitmaps' glyphs not the metrics'", with(tables, pcf_bitmaps, [](bytes& b) { set32(b, 4, 3); }),
        "the bitmaps table's 3 glyphs are not the metrics table's 2");
    pcf("pcf scan unit of 8", with(tables, pcf_bitmaps, [](bytes& b) { b[0] = 0x38; }),
        "the bitmaps table's scan unit is of 8 bytes, which jfont does not read");
    pcf("pcf code of no glyph", with(tables, pcf_encodings, [](bytes& b) { b[14] = 7; }),
        "code 0x0041: glyph 7, of a font of 2 glyphs");
    pcf("pcf encodings' bytes out of order", with(tables, pcf_encodings, [](bytes& b) { b[6] = 0x30; }),
        "the encodings table's codes run from bytes 0 to 0, and 65 to 48");
    pcf("pcf encodings short", with(tables, pcf_encodings, [](bytes& b) { b[6] = 0x60; }),
        "the encodings table, of 18 bytes, is shorter than what it says it holds");
    pcf("pcf properties past their strings", with(tables, pcf_properties, [](bytes& b) { set32(b, 8, 999); }),
        "a property whose name lies outside the properties table's strings");
    pcf("pcf unknown charset", pcf_file(pcf_tables(two_glyphs, {'A', 'B'}, "KOI8")),
        "a font of the charset KOI8-1, which jfont cannot map to Unicode");
    pcf("pcf no character", pcf_file(pcf_tables(two_glyphs, {0, 1}, "JISX0208.1983", "0")),
        "a font with no glyph of a character jfont can map to Unicode");

    const bytes zipped = gzip(good);
    auto gz = [&](const char* name, bytes data, const std::string& error) {
        cases.push_back({name, format::gzip, std::move(data), error});
    };
    gz("gzip bad data check", [&] { bytes b = zipped; b[b.size() - 8] ^= 1; return b; }(),
        "corrupt gzip data: incorrect data check");
    gz("gzip bad length check", [&] { bytes b = zipped; set32(b, b.size() - 4, std::uint32_t(good.size()) + 1); return b; }(),
        "corrupt gzip data: incorrect length check");
    // One byte short, the data is inflated whole into the spare byte, and
    // zlib's check of the length finds it; shorter, the spare byte is reached first.
    gz("gzip trailer a byte short",
        [&] { bytes b = zipped; set32(b, b.size() - 4, std::uint32_t(good.size()) - 1); return b; }(),
        "corrupt gzip data: incorrect length check");
    gz("gzip trailer short of its data",
        [&] { bytes b = zipped; set32(b, b.size() - 4, std::uint32_t(good.size()) / 2); return b; }(),
        "a gzip file that inflates to more than the " + std::to_string(good.size() / 2) + " bytes its trailer says");
    // The size is read from the file's last four bytes, which bytes after
    // the member stand in for.
    gz("gzip bytes after its member", [&] { bytes b = zipped; put32(b, 1000); return b; }(),
        "a gzip file with 4 bytes after its end");
    gz("gzip not deflate", [&] { bytes b = zipped; b[2] = 7; return b; }(), "corrupt gzip data: unknown compression method");
    gz("gzip header only", bytes(zipped.begin(), zipped.begin() + 10), "a gzip file cut short");
    gz("gzip cut short", [&] {
        bytes b(zipped.begin(), zipped.end() - 20);
        b.insert(b.end(), zipped.end() - 8, zipped.end());
        return b;
    }(),
        "a gzip file cut short");
    return cases;
}

void PrintTo(const refused_file& c, std::ostream* out) { *out << c.name; }

class RefusedFiles : public testing::TestWithParam<refused_file> {};

TEST_P(RefusedFiles, WithItsReasonAndNothingHeld)
{
    const refused_file& c = GetParam();
    const long before = held;
    auto font = read_memory(c.f, c.data, c.pixel_size);
    EXPECT_EQ(font->error, c.error);
    EXPECT_EQ(held, before);
}

INSTANTIATE_TEST_SUITE_P(Readers, RefusedFiles, testing::ValuesIn(refused_files()),
                         [](const testing::TestParamInfo<refused_file>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The unrefused forms of the files above read as written.
TEST(SmallFonts, TheGoodFormsRead)
{
    for (const auto& [f, data] : {std::pair{format::bdf, bytes_of(two_glyph_bdf)}, std::pair{format::pcf, two_glyph_pcf()},
                                  std::pair{format::gzip, gzip(two_glyph_pcf())}}) {
        auto font = read_memory(f, data);
        ASSERT_TRUE(font->ok()) << font->error;
        ASSERT_EQ(font->face.file.glyphs.size(), 2u);
        const glyph_view b = view(font->face, font->face.file.glyph_of('B'));
        EXPECT_EQ(b, (glyph_view{6, 4, 3, 1, 3, {"###.", "#..#", "###."}})) << shown(b);
    }
}

// Errors through the file's path name it first.
TEST(RefusedPaths, NameThePath)
{
    const std::string missing = test::scratch_path("none.pcf");
    EXPECT_EQ(read_path(missing)->error.rfind(missing + ": ", 0), 0u) << read_path(missing)->error;
    const std::string empty = test::scratch_path("empty.bdf");
    write_file(empty, {});
    EXPECT_EQ(read_path(empty)->error, empty + ": an empty file");
    const std::string bomb = test::scratch_path("bomb.pcf.gz");
    // 65 MiB of zeros and what they inflate to, said truly in the trailer.
    write_file(bomb, gzip(bytes((std::size_t{65} << 20) + 1)));
    EXPECT_EQ(read_path(bomb)->error,
              bomb + ": a gzip file whose trailer says it inflates to 68157441 bytes, beyond the 67108864 that jfont reads");
    const std::string bad = test::scratch_path("bad.pcf");
    bytes b = two_glyph_pcf();
    set32(b, 8 + 32 + 12, 99999);
    write_file(bad, b);
    EXPECT_EQ(read_path(bad)->error,
              bad + ": the metrics table begins at 99999, past the file's end at " + std::to_string(b.size()));
    for (const std::string& p : {empty, bomb, bad})
        std::remove(p.c_str());
}

// A bomb whose trailer lies: the same zeros, said to be few, are refused
// as they pass the size said, and no more is allocated than it says.
TEST(RefusedMemory, AGzipBombIsStoppedAtItsTrailersSize)
{
    bytes bomb = gzip(bytes(std::size_t{65} << 20));
    set32(bomb, bomb.size() - 4, 4096);
    count_from_zero();
    auto font = read_memory(format::gzip, bomb);
    EXPECT_EQ(font->error, "a gzip file that inflates to more than the 4096 bytes its trailer says");
    EXPECT_LE(total, std::size_t{4097 + (48 << 10)});
}

// ---- Cut short, anywhere ----------------------------------------------------------------

// Each file cut at every point short of where its reader needs it whole
// is refused with a reason, and holds nothing; cut beyond, it reads.
void expect_cuts_refused(format f, const bytes& data, std::size_t needed, const std::string& what)
{
    const long before = held;
    const std::size_t step = std::max<std::size_t>(1, data.size() / 3000);
    for (std::size_t cut = 0; cut < data.size(); cut += cut + step < needed ? step : 1) {
        auto font = read_memory(f, bytes(data.begin(), data.begin() + std::ptrdiff_t(cut)));
        if (cut < needed)
            EXPECT_FALSE(font->ok()) << what << " cut at " << cut;
        else
            EXPECT_TRUE(font->ok()) << what << " cut at " << cut << ": " << font->error;
        font.reset();
        EXPECT_EQ(held, before) << what << " cut at " << cut;
        if (cut + step >= needed && cut >= needed + 64)
            break;
    }
}

TEST(CutShort, RefusedWithAReason)
{
    const bytes zipped = read_file(font_path("shnm6x12r.pcf.gz"));
    const bytes pcf = gunzip(zipped);
    // The PCF's last table may be cut within what it holds beyond its
    // ascent and descent (the 20 bytes that are read of accelerators).
    auto needed = [](const bytes& pcf) {
        std::size_t last = 0;
        for (std::uint32_t i = 0; i < get32(pcf, 4); ++i)
            last = std::max<std::size_t>(last, get32(pcf, 8 + 16 * i + 12));
        return last + 20;
    };
    expect_cuts_refused(format::pcf, pcf, needed(pcf), "shnm6x12r.pcf");
    expect_cuts_refused(format::gzip, zipped, zipped.size(), "shnm6x12r.pcf.gz");
    // The small one's last table is of scalable widths, which are not read,
    // but must begin within the file.
    const bytes two = two_glyph_pcf();
    expect_cuts_refused(format::pcf, two, get32(two, 8 + 80 + 12), "two.pcf");
    const std::string bdf = two_glyph_bdf;
    expect_cuts_refused(format::bdf, bytes_of(bdf), bdf.find("ENDFONT") + 7, "two.bdf");
}

// ---- Memory --------------------------------------------------------------------------------

// Every code of a PCF's largest encodings table a glyph: what the reader
// takes stays within 800 bytes a glyph of it.
TEST(Memory, AFontOfTheMostCodesStaysWithinTheBound)
{
    auto tables = pcf_tables({two_glyphs[0]}, {0});
    bytes encodings;
    put32(encodings, 0);
    for (int v : {0, 255, 0, 255, 0})
        put16(encodings, v);
    for (int i = 0; i < 65536; ++i)
        put16(encodings, i == 0xFFFF ? 0xFFFF : 0);
    tables[4].body = encodings;
    const bytes data = pcf_file(tables);
    count_from_zero();
    auto font = read_memory(format::pcf, data);
    // Surrogates have no character: every other code is the glyph.
    ASSERT_TRUE(font->ok()) << font->error;
    EXPECT_EQ(font->face.file.glyphs.size(), 65535u - 2048u);
    expect_within_bound(0, 0, 65535, "a PCF of 65535 codes");
}

// A BDF of a CHARS as large as the bytes after it allow, and two glyphs:
// the builder is begun with CHARS, and stays within the bound of them.
TEST(Memory, ABdfOfTheMostCharsStaysWithinTheBound)
{
    const std::string padding = "COMMENT " + std::string(100000, 'x') + "\n";
    std::string text = two_glyph_bdf;
    text.insert(text.find("STARTCHAR"), padding);
    const std::size_t after = text.size() - (text.find("CHARS 2\n") + 8);
    const std::size_t chars = after / 48;
    text = replaced(text, "CHARS 2", "CHARS " + std::to_string(chars));
    count_from_zero();
    auto font = read_memory(format::bdf, bytes_of(text));
    ASSERT_TRUE(font->ok()) << font->error;
    EXPECT_EQ(font->face.file.glyphs.size(), 2u);
    expect_within_bound(0, 0, chars, "a BDF of CHARS " + std::to_string(chars));
}

// Each allocation refused in turn: the read is refused, SDL says memory
// could not be had, and nothing is held, until there are no more to refuse.
void expect_each_allocation_refused(const std::string& path, const std::string& what)
{
    const long before = held;
    for (long n = 0;; ++n) {
        count_from_zero();
        refused = n;
        auto font = read_path(path);
        const bool reached = made > n;
        refused = -1;
        if (!reached) {
            EXPECT_TRUE(font->ok()) << what << ": " << font->error;
            EXPECT_GE(n, 3) << what;
            break;
        }
        EXPECT_FALSE(font->ok()) << what << ": allocation " << n;
        EXPECT_NE(font->error.find("ut of memory"), std::string::npos) << what << ": allocation " << n << ": " << font->error;
        font.reset();
        EXPECT_EQ(held, before) << what << ": allocation " << n;
        ASSERT_LT(n, 100) << what;
    }
}

TEST(Memory, EachAllocationRefusedInTurn)
{
    const std::string bdf = test::scratch_path("two.bdf");
    write_file(bdf, bytes_of(two_glyph_bdf));
    expect_each_allocation_refused(bdf, "two.bdf");
    expect_each_allocation_refused(font_path("shnm6x12r.pcf.gz"), "shnm6x12r.pcf.gz");
    expect_each_allocation_refused(font_path("shnmk12.pcf.gz"), "shnmk12.pcf.gz");
    std::remove(bdf.c_str());
}

} // namespace
