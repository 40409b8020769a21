// Reading a font through FreeType: the font opened from memory in a
// FreeType of the call's own, set at the pixel size asked, and every
// character's glyph loaded twice, first to find how far the glyphs reach
// above and below the baseline, which the builder must know before it
// takes a glyph, then to add each. A JIS font's codes are read as Unicode
// through the full-width sheet's map, which holds all of JIS X 0208.
#include "font/freetype.h"

#include "font/kanji_map.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_GZIP_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// NOTE: hinted for one bit a pixel and rendered so, by the font's own
// instructions where it has them, but never by FreeType's auto-hinter. A
// pixel font's outlines lie on the pixel grid at its sizes, and at those
// every way of loading gives the same pixels (Misaki at 8, 16 and 24
// pixels, strike and outline alike). DotGothic16's strokes are about 1.17
// of its dots wide and off the grid: unhinted, many cover two pixels, and
// its own instructions (TARGET_MONO) bring rows of them back to one,
// advances unchanged. The auto-hinter, which FreeType would take for a
// font without instructions, moves stems and changes advances (119 of
// Misaki's 7,170 at 12 pixels), which a font of columns cannot have.
constexpr FT_Int32 load_flags =
    FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | FT_LOAD_NO_AUTOHINT;

constexpr std::size_t max_row_bytes = (jfont_max_glyph_side + 7) / 8;

// FreeType's own words for its errors, from its header: FT_Error_String
// has them only where FreeType was built to keep them, as Debian's is not.
struct freetype_error {
    int code;
    const char* text;
};
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST constexpr freetype_error freetype_errors[] = {
#define FT_ERROR_END_LIST };
#include FT_ERRORS_H

const char* error_text(FT_Error e)
{
#if FREETYPE_MAJOR > 2 || (FREETYPE_MAJOR == 2 && FREETYPE_MINOR >= 10)
    if (const char* text = FT_Error_String(e))
        return text;
#endif
    for (const freetype_error& known : freetype_errors)
        if (known.code == e)
            return known.text;
    return nullptr;
}

// Sets SDL's error to what, then FreeType's reason, and gives false.
bool refuse(FT_Error e, const char* what, ...) JFONT_PRINTF(2, 3);
bool refuse(FT_Error e, const char* what, ...)
{
    char said[256];
    std::va_list args;
    va_start(args, what);
    std::vsnprintf(said, sizeof said, what, args);
    va_end(args);
    if (const char* text = error_text(e))
        SDL_SetError("%s: %s (FreeType's error %d)", said, text, int(e));
    else
        SDL_SetError("%s: FreeType's error %d", said, int(e));
    return false;
}

// Puts c's name before the reason that SDL's error gives, and gives false.
bool refuse_glyph(char32_t c)
{
    char reason[256];
    SDL_strlcpy(reason, SDL_GetError(), sizeof reason); // not formatted from SDL's own buffer
    SDL_SetError("U+%04X: %s", unsigned(c), reason);
    return false;
}

// A length in FreeType's 1/64 pixels, rounded to pixels. Bounded first, so
// that a font's nonsense is refused by the limits rather than wrapped
// into them.
int pixels(FT_Pos v)
{
    constexpr FT_Pos bound = FT_Pos{1} << 24;
    return int((std::clamp(v, -bound, bound) + 32) >> 6);
}

// ---- A FreeType of the call's own ---------------------------------------------

void* allocate(FT_Memory, long size) { return size > 0 ? jfont_allocate(std::size_t(size)) : nullptr; }

void release(FT_Memory, void* block) { jfont_release(block); }

// FreeType gives the block's size, so that it moves to a new one.
void* reallocate(FT_Memory, long size, long new_size, void* block)
{
    void* moved = new_size > 0 ? jfont_allocate(std::size_t(new_size)) : nullptr;
    if (!moved)
        return nullptr; // FreeType keeps the old block, and frees it
    if (block)
        std::memcpy(moved, block, std::size_t(std::min(size, new_size)));
    jfont_release(block);
    return moved;
}

// Threads that read fonts at once share nothing of FreeType's: each call
// makes its own library, which goes with its face when the call ends.
// NOTE: FREETYPE_PROPERTIES from the environment is not read, so that a
// font gives the same glyphs wherever it is read.
struct freetype {
    FT_MemoryRec_ memory{nullptr, allocate, release, reallocate};
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::uint8_t* inflated = nullptr; // a gzip-compressed font's bytes

    freetype() = default;
    freetype(const freetype&) = delete;
    freetype& operator=(const freetype&) = delete;
    ~freetype()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_Library(library);
        jfont_release(inflated);
    }

    bool open(const std::uint8_t* data, std::size_t size)
    {
        if (const FT_Error e = FT_New_Library(&memory, &library))
            return refuse(e, "FreeType cannot start");
        FT_Add_Default_Modules(library);
        if (!inflate(data, size))
            return false;
        if (const FT_Error e = FT_New_Memory_Face(library, data, FT_Long(size), 0, &face)) {
            face = nullptr;
            return refuse(e, "not a font that FreeType reads");
        }
        return true;
    }

    // NOTE: FreeType reads a gzip-compressed font as a stream, which it
    // inflates again from the start for each glyph that lies before the
    // last one read: seconds for a PCF font of kanji. So a font of gzip's
    // is inflated here at once, into as many bytes as its trailer says
    // (bounded by jfont_max_font_file), and data and size become them.
    bool inflate(const std::uint8_t*& data, std::size_t& size)
    {
        if (size < 18 || data[0] != 0x1F || data[1] != 0x8B)
            return true;
        const std::uint8_t* end = data + size;
        const std::uint32_t bytes = std::uint32_t{end[-4]} | std::uint32_t{end[-3]} << 8 |
                                    std::uint32_t{end[-2]} << 16 | std::uint32_t{end[-1]} << 24;
        if (bytes == 0 || bytes > jfont_max_font_file) {
            SDL_SetError("a gzip-compressed font of %u bytes inflated: jfont reads 1 to %d MB", unsigned(bytes),
                         int(jfont_max_font_file >> 20));
            return false;
        }
        inflated = static_cast<std::uint8_t*>(jfont_allocate(bytes));
        if (!inflated)
            return false; // SDL says why
        FT_ULong length = bytes;
        if (const FT_Error e = FT_Gzip_Uncompress(&memory, inflated, &length, data, FT_ULong(size)))
            return refuse(e, "a gzip-compressed font that FreeType cannot inflate");
        data = inflated, size = length;
        return true;
    }
};

// ---- The size -------------------------------------------------------------------

// Sets the face at pixel_size pixels: an outline font scaled, with the
// strike of that size where it has one (FreeType takes it); a font of
// bitmaps alone, its strike of that size, or refused naming the sizes it
// has.
bool set_size(FT_Face face, int pixel_size)
{
    if (FT_IS_SCALABLE(face)) {
        if (const FT_Error e = FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixel_size)))
            return refuse(e, "FreeType cannot set the font at %d pixels", pixel_size);
        return true;
    }
    char sizes[64] = "";
    std::size_t at = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const int size = pixels(face->available_sizes[i].y_ppem);
        if (size == pixel_size) {
            if (const FT_Error e = FT_Select_Size(face, i))
                return refuse(e, "FreeType cannot set the font at its bitmaps of %d pixels", pixel_size);
            return true;
        }
        if (at < sizeof sizes - 16) {
            const int n = std::snprintf(sizes + at, sizeof sizes - at, "%s%d", i ? ", " : "", size);
            at += n > 0 ? std::size_t(n) : 0;
        }
    }
    if (face->num_fixed_sizes == 0)
        SDL_SetError("a font of bitmaps that holds none");
    else
        SDL_SetError("a pixel size of %d: the font has bitmaps of %s pixels only", pixel_size, sizes);
    return false;
}

// ---- The characters -------------------------------------------------------------

enum class character_map : std::uint8_t { unicode, jis_x0208, jis_x0201 };

// The character that JIS X 0201 puts at code, or 0 where it puts none: its
// Roman set is ASCII but for the yen sign and the overline, its katakana
// Unicode's half-width forms.
constexpr char32_t jis_x0201(unsigned code)
{
    if (code == 0x5C)
        return 0xA5;
    if (code == 0x7E)
        return 0x203E;
    if (code >= 0x20 && code < 0x7F)
        return code;
    if (code >= 0xA1 && code <= 0xDF)
        return 0xFF61 + (code - 0xA1);
    return 0;
}
static_assert(jis_x0201('A') == U'A' && jis_x0201(0x5C) == U'\u00A5' && jis_x0201(0xB1) == U'\uFF71');
static_assert(jis_x0201(0x7F) == 0 && jis_x0201(0xA0) == 0 && jis_x0201(0xE0) == 0);

// Whether the full-width sheet's row ku (from 1) is JIS X 0208's, or row 13
// as code page 932 reads it; not row 14, where the sheet puts characters
// that no code page places, nor the IBM rows beyond 84.
constexpr bool jis_row(int ku) { return ku <= 13 || (ku >= 16 && ku <= 84); }

// Chooses the map that the face is read by: its Unicode one, or for a BDF
// or PCF font of JIS characters, which FreeType maps to no Unicode, the
// font's own. False, with SDL's error saying why, for a face without
// either.
bool choose_map(FT_Face face, character_map& map)
{
    if (!FT_Select_Charmap(face, FT_ENCODING_UNICODE)) {
        map = character_map::unicode;
        return true;
    }
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) || !encoding || !registry) {
        SDL_SetError("a font without a Unicode character map");
        return false;
    }
    // GL codes (encoding 0), as X names them; JIS X 0208's 1978 edition
    // orders some kanji otherwise.
    const bool gl = SDL_strcmp(encoding, "0") == 0;
    if (gl && (SDL_strcasecmp(registry, "JISX0208.1983") == 0 || SDL_strcasecmp(registry, "JISX0208.1990") == 0 ||
               SDL_strcasecmp(registry, "JISX0208.1997") == 0))
        map = character_map::jis_x0208;
    else if (gl && SDL_strcasecmp(registry, "JISX0201.1976") == 0)
        map = character_map::jis_x0201;
    else {
        SDL_SetError("a font of %s-%s characters, which jfont reads no Unicode from", registry, encoding);
        return false;
    }
    if (face->num_charmaps < 1) {
        SDL_SetError("a font of %s-%s characters with no character map", registry, encoding);
        return false;
    }
    if (const FT_Error e = FT_Set_Charmap(face, face->charmaps[0]))
        return refuse(e, "FreeType cannot read the font's %s-%s character map", registry, encoding);
    return true;
}

// Calls each(c, index) for every character c that the face has, with its
// glyph's index, until each gives false; false then. A JIS code that
// Unicode has several characters for (code page 932's readings beside
// JIS's) is each of them.
template <class Each> bool each_character(FT_Face face, character_map map, Each&& each)
{
    switch (map) {
    case character_map::unicode: {
        FT_UInt index = 0;
        for (FT_ULong c = FT_Get_First_Char(face, &index); index; c = FT_Get_Next_Char(face, c, &index))
            if (c <= 0x10FFFF && !each(char32_t(c), index)) // not characters beyond
                return false;
        return true;
    }
    case character_map::jis_x0208:
        for (char32_t c = 0; c < 0x10000; ++c) {
            const int cell = jfont_kanji_cell(c);
            const int ku = cell / jfont_kanji_columns + 1, ten = cell % jfont_kanji_columns + 1;
            if (cell < 0 || !jis_row(ku))
                continue;
            const FT_UInt index = FT_Get_Char_Index(face, FT_ULong((ku + 0x20) << 8 | (ten + 0x20)));
            if (index && !each(c, index))
                return false;
        }
        return true;
    case character_map::jis_x0201:
        for (unsigned code = 0; code < 0x100; ++code) {
            const char32_t c = jis_x0201(code);
            const FT_UInt index = c ? FT_Get_Char_Index(face, code) : 0;
            if (index && !each(c, index))
                return false;
        }
        return true;
    }
    return false;
}

// ---- The glyphs -----------------------------------------------------------------

// Loads the glyph of c at index, one bit a pixel, into the face's slot.
// False, with SDL's error saying why, where FreeType cannot.
bool load(FT_Face face, char32_t c, FT_UInt index)
{
    FT_Error e = FT_Load_Glyph(face, index, load_flags);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // A strike of grey or colour bitmaps: the outline instead, where there is one.
    if (!e && bitmap.pixel_mode != FT_PIXEL_MODE_MONO && FT_IS_SCALABLE(face))
        e = FT_Load_Glyph(face, index, load_flags | FT_LOAD_NO_BITMAP);
    if (e)
        return refuse(e, "U+%04X: FreeType cannot load its glyph", unsigned(c));
    if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        SDL_SetError("U+%04X: a glyph of more than one bit a pixel, which jfont does not draw", unsigned(c));
        return false;
    }
    return true;
}

bool inked(const FT_Bitmap& bitmap) { return bitmap.width > 0 && bitmap.rows > 0; }

// Adds the glyph in the slot as c's: its rows top down, as FreeType's
// bitmaps run unless their pitch is negative (bottom up); then its rows
// are copied top down first. A glyph without ink is put at the pen, where
// none of its offsets can count against the limits.
bool add(jfont_file_builder& b, char32_t c, const FT_GlyphSlotRec& slot)
{
    const FT_Bitmap& bitmap = slot.bitmap;
    const int w = int(std::min(bitmap.width, 255u)), h = int(std::min(bitmap.rows, 255u));
    const std::uint8_t* rows = bitmap.buffer;
    std::size_t stride = std::size_t(bitmap.pitch < 0 ? -std::int64_t{bitmap.pitch} : bitmap.pitch);
    std::uint8_t top_down[jfont_max_glyph_side * max_row_bytes];
    if (bitmap.pitch < 0 && inked(bitmap) && w <= jfont_max_glyph_side && h <= jfont_max_glyph_side) {
        const std::size_t row_bytes = std::size_t(w + 7) / 8;
        for (int r = 0; r < h; ++r)
            std::memcpy(top_down + std::size_t(r) * row_bytes, bitmap.buffer + std::size_t(h - 1 - r) * stride,
                        row_bytes);
        rows = top_down;
        stride = row_bytes;
    }
    const int left = inked(bitmap) ? slot.bitmap_left : 0;
    const int bottom = inked(bitmap) ? slot.bitmap_top - h : 0;
    if (!jfont_add_glyph(b, c, pixels(slot.advance.x), w, h, left, bottom, rows, stride))
        return refuse_glyph(c);
    return true;
}

} // namespace

bool jfont_read_freetype(const std::uint8_t* data, std::size_t size, int pixel_size, jfont_file_builder& b)
{
    b = {};
    if (pixel_size < jfont_min_pixel_size || pixel_size > jfont_max_pixel_size) {
        SDL_SetError("a pixel size of %d: jfont draws %d to %d", pixel_size, jfont_min_pixel_size,
                     jfont_max_pixel_size);
        return false;
    }
    if (!data || size == 0) {
        SDL_SetError("an empty font file");
        return false;
    }
    if (size > jfont_max_font_file) {
        SDL_SetError("a font file of more than %d MB, which jfont does not read", int(jfont_max_font_file >> 20));
        return false;
    }
    freetype ft;
    character_map map{};
    if (!ft.open(data, size) || !set_size(ft.face, pixel_size) || !choose_map(ft.face, map))
        return false;
    FT_Face face = ft.face;

    int count = 0;
    each_character(face, map, [&](char32_t, FT_UInt) { return ++count <= jfont_max_file_glyphs; });
    if (count > jfont_max_file_glyphs) {
        SDL_SetError("a font of more than %d characters, which jfont does not read", jfont_max_file_glyphs);
        return false;
    }

    // The font's own ascent and descent, grown to hold every glyph: a
    // font's metrics may leave out what rises above them (accents on
    // capitals) or falls below, and a glyph is drawn within its line.
    // Bounded, so that what is beyond the builder's limits stays an int for
    // it to refuse.
    constexpr std::int64_t beyond = std::int64_t{1} << 20;
    std::int64_t ascent = std::clamp<std::int64_t>(pixels(face->size->metrics.ascender), 0, beyond);
    std::int64_t descent = std::clamp<std::int64_t>(-pixels(face->size->metrics.descender), 0, beyond);
    const bool measured = each_character(face, map, [&](char32_t c, FT_UInt index) {
        if (!load(face, c, index))
            return false;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        if (bitmap.width > unsigned(jfont_max_glyph_side) || bitmap.rows > unsigned(jfont_max_glyph_side)) {
            SDL_SetError("U+%04X: a glyph of %u x %u pixels: jfont draws glyphs of up to %d x %d", unsigned(c),
                         bitmap.width, bitmap.rows, jfont_max_glyph_side, jfont_max_glyph_side);
            return false;
        }
        if (inked(bitmap)) {
            const std::int64_t top = face->glyph->bitmap_top;
            ascent = std::min(std::max(ascent, top), beyond);
            descent = std::min(std::max(descent, std::int64_t{bitmap.rows} - top), beyond);
        }
        return true;
    });
    if (!measured || !jfont_begin_file(b, count, int(ascent), int(descent)))
        return false;

    const bool added = each_character(face, map, [&](char32_t c, FT_UInt index) {
        return load(face, c, index) && add(b, c, *face->glyph);
    });
    if (!added) {
        jfont_abandon_file(b);
        return false;
    }
    return true;
}
