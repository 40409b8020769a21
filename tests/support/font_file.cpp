// The tests' own reading of font files through FreeType (font_file.h).
#include "font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace test {

// How a character is found in the file: by its code point, or by its code
// in a JIS charset as iconv encodes it.
enum class Charset { unicode, jis_x0201, jis_x0208, jis_x0213_1, jis_x0213_2 };

struct FontFile {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    Charset charset = Charset::unicode;
    int ascent = 0, descent = 0;
    std::map<char32_t, FileGlyph> glyphs;
    std::map<char32_t, bool> missing;
};

void FontFileClose::operator()(FontFile* f) const
{
    if (f->face)
        FT_Done_Face(f->face);
    if (f->library)
        FT_Done_FreeType(f->library);
    delete f;
}

namespace {

// Monochrome, hinted for one bit a pixel by the font's own instructions
// alone, as jfont.h says the library reads a font through FreeType.
// NOTE: not FreeType's default: 2.13 takes its auto-hinter for DotGothic16,
// which 2.12 does not, and which thins its strokes.
constexpr FT_Int32 load_flags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT;

int pixels(FT_Pos v) { return int((v + 32) >> 6); }

// c in the encoding named, as iconv gives it; empty where it has none.
std::string encoded(char32_t c, const char* encoding)
{
    iconv_t cd = iconv_open(encoding, "UTF-32LE");
    if (cd == iconv_t(-1))
        return {};
    char in[4] = {char(c & 0xFF), char(c >> 8 & 0xFF), char(c >> 16 & 0xFF), char(c >> 24 & 0xFF)};
    char out[8];
    char* from = in;
    char* to = out;
    std::size_t in_left = sizeof in, out_left = sizeof out;
    // NOTE: an encoder of JIS X 0213 holds back a kana that a sound mark
    // after it would join: only the flush gives it.
    const bool done = iconv(cd, &from, &in_left, &to, &out_left) != std::size_t(-1) && in_left == 0 &&
                      iconv(cd, nullptr, nullptr, &to, &out_left) != std::size_t(-1);
    iconv_close(cd);
    return done ? std::string(out, std::size_t(to - out)) : std::string();
}

// c's code in the file's charset, or 0 where the charset has none for it.
// EUC puts JIS X 0208 and JIS X 0213's first plane at two bytes of GR,
// the second plane behind 0x8F and JIS X 0201's katakana behind 0x8E.
FT_ULong code_of(Charset charset, char32_t c)
{
    const auto byte = [](const std::string& s, std::size_t i) { return FT_ULong(static_cast<unsigned char>(s[i])); };
    switch (charset) {
    case Charset::unicode:
        return c;
    case Charset::jis_x0201: {
        const std::string s = encoded(c, "EUC-JP");
        if (s.size() == 1 && byte(s, 0) < 0x80 && c != U'\\' && c != U'~')
            return byte(s, 0);
        return s.size() == 2 && byte(s, 0) == 0x8E ? byte(s, 1) : 0;
    }
    case Charset::jis_x0208: {
        const std::string s = encoded(c, "EUC-JP");
        return s.size() == 2 && byte(s, 0) >= 0xA1 ? (byte(s, 0) & 0x7F) << 8 | (byte(s, 1) & 0x7F) : 0;
    }
    case Charset::jis_x0213_1: {
        const std::string s = encoded(c, "EUC-JISX0213");
        return s.size() == 2 && byte(s, 0) >= 0xA1 ? (byte(s, 0) & 0x7F) << 8 | (byte(s, 1) & 0x7F) : 0;
    }
    case Charset::jis_x0213_2: {
        const std::string s = encoded(c, "EUC-JISX0213");
        return s.size() == 3 && byte(s, 0) == 0x8F ? (byte(s, 1) & 0x7F) << 8 | (byte(s, 2) & 0x7F) : 0;
    }
    }
    return 0;
}

bool choose_charset(FontFile& f, std::string* why)
{
    if (!FT_Select_Charmap(f.face, FT_ENCODING_UNICODE)) {
        f.charset = Charset::unicode;
        return true;
    }
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (FT_Get_BDF_Charset_ID(f.face, &encoding, &registry) || !encoding || !registry) {
        *why = "no Unicode map and no charset";
        return false;
    }
    const std::string name = std::string(registry) + "-" + encoding;
    if (name.starts_with("JISX0208."))
        f.charset = Charset::jis_x0208;
    else if (name == "JISX0201.1976-0")
        f.charset = Charset::jis_x0201;
    else if (name.starts_with("JISX0213.") && name.ends_with("-1"))
        f.charset = Charset::jis_x0213_1;
    else if (name.starts_with("JISX0213.") && name.ends_with("-2"))
        f.charset = Charset::jis_x0213_2;
    else {
        *why = "a charset the tests do not read: " + name;
        return false;
    }
    if (f.face->num_charmaps < 1 || FT_Set_Charmap(f.face, f.face->charmaps[0])) {
        *why = "no map of " + name + " codes";
        return false;
    }
    return true;
}

bool set_size(FontFile& f, int pixel_size, std::string* why)
{
    if (FT_IS_SCALABLE(f.face)) {
        if (FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(pixel_size)) == 0)
            return true;
        *why = "FreeType cannot set the size";
        return false;
    }
    for (int i = 0; i < f.face->num_fixed_sizes; ++i)
        if ((pixel_size == 0 || pixels(f.face->available_sizes[i].y_ppem) == pixel_size) &&
            FT_Select_Size(f.face, i) == 0)
            return true;
    *why = "no strike of " + std::to_string(pixel_size) + " pixels";
    return false;
}

// The glyph in the face's slot, its rows top down.
FileGlyph taken(const FT_GlyphSlotRec& slot)
{
    FileGlyph g;
    g.advance = pixels(slot.advance.x);
    const FT_Bitmap& b = slot.bitmap;
    if (b.width == 0 || b.rows == 0)
        return g;
    g.left = slot.bitmap_left;
    g.top = slot.bitmap_top;
    g.bitmap.w = int(b.width);
    g.bitmap.h = int(b.rows);
    for (int r = 0; r < g.bitmap.h; ++r) {
        const int from = b.pitch < 0 ? g.bitmap.h - 1 - r : r;
        const unsigned char* row = b.buffer + std::ptrdiff_t(from) * std::abs(b.pitch);
        std::uint32_t bits = 0;
        for (int c = 0; c < g.bitmap.w && c < 32; ++c)
            if (row[c / 8] >> (7 - c % 8) & 1)
                bits |= std::uint32_t{1} << c;
        g.bitmap.rows.push_back(bits);
    }
    return g;
}

} // namespace

FontFilePtr open_font_file(const std::string& path, int pixel_size, std::string* why)
{
    FontFilePtr f(new FontFile);
    if (FT_Init_FreeType(&f->library) || FT_New_Face(f->library, path.c_str(), 0, &f->face)) {
        f->face = nullptr;
        *why = "FreeType cannot open " + path;
        return nullptr;
    }
    if (!set_size(*f, pixel_size, why) || !choose_charset(*f, why)) {
        *why = path + ": " + *why;
        return nullptr;
    }
    const FT_Size_Metrics& m = f->face->size->metrics;
    f->ascent = pixels(m.ascender);
    f->descent = -pixels(m.descender);
    BDF_PropertyRec p;
    if (!FT_Get_BDF_Property(f->face, "FONT_ASCENT", &p) && p.type == BDF_PROPERTY_TYPE_INTEGER)
        f->ascent = int(p.u.integer);
    if (!FT_Get_BDF_Property(f->face, "FONT_DESCENT", &p) && p.type == BDF_PROPERTY_TYPE_INTEGER)
        f->descent = int(p.u.integer);
    if (FT_IS_SCALABLE(f->face)) {
        FT_UInt index = 0;
        for (FT_ULong c = FT_Get_First_Char(f->face, &index); index; c = FT_Get_Next_Char(f->face, c, &index)) {
            if (FT_Load_Glyph(f->face, index, load_flags) || f->face->glyph->bitmap.rows == 0 ||
                f->face->glyph->bitmap.width == 0)
                continue;
            const int top = f->face->glyph->bitmap_top;
            f->ascent = std::max(f->ascent, top);
            f->descent = std::max(f->descent, int(f->face->glyph->bitmap.rows) - top);
        }
    }
    return f;
}

bool jis_x0208_of(char32_t c, int* ku, int* ten)
{
    const FT_ULong code = code_of(Charset::jis_x0208, c);
    *ku = int(code >> 8) - 0x20, *ten = int(code & 0xFF) - 0x20;
    return code != 0;
}

int ascent_of(const FontFile& f) { return f.ascent; }
int descent_of(const FontFile& f) { return f.descent; }

const FileGlyph* glyph_of(FontFile& f, char32_t c)
{
    if (const auto found = f.glyphs.find(c); found != f.glyphs.end())
        return &found->second;
    if (f.missing.count(c))
        return nullptr;
    const FT_ULong code = code_of(f.charset, c);
    const FT_UInt index = code ? FT_Get_Char_Index(f.face, code) : 0;
    if (!index || FT_Load_Glyph(f.face, index, load_flags)) {
        f.missing[c] = true;
        return nullptr;
    }
    return &f.glyphs.emplace(c, taken(*f.face->glyph)).first->second;
}

} // namespace test
