// Reading a font through FreeType: the font opened from memory in a
// FreeType of the call's own, set at the pixel size asked, and every
// character's glyph loaded twice, first to find how far the glyphs reach
// above and below the baseline, which the builder must know before it
// takes a glyph, then to add each. A BDF or PCF font's codes are read as
// Unicode by its charset, as jfont's own readers read them.
#include "font/freetype.h"

#include "font/encodings.h"
#include "font/gzip.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>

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

// NOTE: a read whose memory was refused fails, even where FreeType would
// do without what it asked for: it then draws a glyph from its outline in
// place of its strike's bitmap, with another box. And FreeType 2.12 does
// not check the hinting context that it makes for a size, and crashes
// where that memory is refused. So FreeType is never refused: once jfont's
// allocator refuses a block, this block and those after it come from a
// small reserve, FreeType ends the call it is in, and the read fails.
constexpr std::size_t reserve_bytes = 16384;
constexpr std::size_t reserve_unit = alignof(std::max_align_t);

struct memory_state {
    alignas(std::max_align_t) unsigned char reserve[reserve_bytes];
    std::size_t used = 0;
    bool refused = false; // jfont's allocator refused a block: the read fails
};

memory_state& state_of(FT_Memory memory) { return *static_cast<memory_state*>(memory->user); }

// Whether memory was refused, with SDL's error saying so.
bool short_of_memory(const memory_state& m)
{
    if (m.refused)
        SDL_OutOfMemory();
    return m.refused;
}

bool short_of_memory(FT_Face face) { return short_of_memory(state_of(face->memory)); }

// NOTE: std::less, as < orders no pointers but those into one object.
bool in_reserve(const memory_state& m, const void* block)
{
    const auto* p = static_cast<const unsigned char*>(block);
    const std::less<const unsigned char*> before;
    return !before(p, m.reserve) && before(p, m.reserve + reserve_bytes);
}

void* allocate(FT_Memory memory, long size)
{
    if (size <= 0)
        return nullptr;
    memory_state& m = state_of(memory);
    if (!m.refused)
        if (void* p = jfont_allocate(std::size_t(size)))
            return p;
    m.refused = true;
    const std::size_t rounded = (std::size_t(size) + reserve_unit - 1) / reserve_unit * reserve_unit;
    if (rounded > reserve_bytes - m.used)
        return nullptr;
    void* p = m.reserve + m.used;
    m.used += rounded;
    return p;
}

void release(FT_Memory memory, void* block)
{
    if (!in_reserve(state_of(memory), block))
        jfont_release(block);
}

// FreeType gives the block's size, so that it moves to a new one.
void* reallocate(FT_Memory memory, long size, long new_size, void* block)
{
    void* moved = allocate(memory, new_size);
    if (!moved)
        return nullptr; // FreeType keeps the old block, and frees it
    if (block)
        std::memcpy(moved, block, std::size_t(std::min(size, new_size)));
    release(memory, block);
    return moved;
}

// Threads that read fonts at once share nothing of FreeType's: each call
// makes its own library, which goes with its face when the call ends.
// NOTE: FREETYPE_PROPERTIES from the environment is not read, so that a
// font gives the same glyphs wherever it is read.
struct freetype {
    memory_state held;
    FT_MemoryRec_ memory{&held, allocate, release, reallocate};
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    freetype() = default;
    freetype(const freetype&) = delete;
    freetype& operator=(const freetype&) = delete;
    ~freetype()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_Library(library);
    }

    bool open(const std::uint8_t* data, std::size_t size)
    {
        // NOTE: a font file is inflated before it is read, where jfont has
        // zlib; FreeType's own inflating of a PCF font starts again from
        // its first byte for each glyph before the last read.
        if (jfont_is_gzip(data, size)) {
            SDL_SetError("a gzip-compressed font, which jfont reads only inflated");
            return false;
        }
        const FT_Error e = FT_New_Library(&memory, &library);
        if (short_of_memory(held))
            return false;
        if (e)
            return refuse(e, "FreeType cannot start");
        FT_Add_Default_Modules(library);
        if (short_of_memory(held))
            return false;
        const FT_Error opened = FT_New_Memory_Face(library, data, FT_Long(size), 0, &face);
        if (opened)
            face = nullptr;
        if (short_of_memory(held))
            return false;
        if (opened)
            return refuse(opened, "not a font that FreeType reads");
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
            return !short_of_memory(face) && refuse(e, "FreeType cannot set the font at %d pixels", pixel_size);
        return true;
    }
    char sizes[64] = "";
    std::size_t at = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const int size = pixels(face->available_sizes[i].y_ppem);
        if (size == pixel_size) {
            if (const FT_Error e = FT_Select_Size(face, i))
                return !short_of_memory(face) && refuse(e, "FreeType cannot set the font at its bitmaps of %d pixels", pixel_size);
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

// How the face's codes are read: as Unicode (its Unicode character map),
// or for a BDF or PCF font, whose charset FreeType maps to Unicode only
// where it is Unicode's or Latin-1, by the charset as jfont reads it.
struct character_map {
    jfont_charset set = jfont_charset::iso10646;
};

// Chooses the map that the face is read by. False, with SDL's error saying
// why, for a face without either.
bool choose_map(FT_Face face, character_map& map)
{
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (FT_Get_BDF_Charset_ID(face, &encoding, &registry)) { // not a BDF or PCF font
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE)) {
            SDL_SetError("a font without a Unicode character map");
            return false;
        }
        map = {};
        return true;
    }
    map = {jfont_charset_of(registry, encoding)};
    if (map.set == jfont_charset::unknown) {
        SDL_SetError("a font of the charset %s-%s, which jfont cannot map to Unicode", registry ? registry : "",
                     encoding ? encoding : "");
        return false;
    }
    // The font's codes as it has them: BDF's and PCF's one map, whatever
    // FreeType calls it.
    if (face->num_charmaps < 1) {
        SDL_SetError("a font of the charset %s-%s with no character map", registry ? registry : "",
                     encoding ? encoding : "");
        return false;
    }
    if (const FT_Error e = FT_Set_Charmap(face, face->charmaps[0]))
        return !short_of_memory(face) && refuse(e, "FreeType cannot read the font's character map");
    return true;
}

// Calls each(c, index) for every character c that the face has, with its
// glyph's index, until each gives false; false then.
template <class Each> bool each_character(FT_Face face, character_map map, Each&& each)
{
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index; code = FT_Get_Next_Char(face, code, &index)) {
        const char32_t c = jfont_unicode_of(map.set, std::uint32_t(std::min<FT_ULong>(code, 0xFFFFFFFF)));
        if (c != jfont_no_character && !each(c, index))
            return false;
    }
    return true;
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
    if (short_of_memory(face))
        return refuse_glyph(c);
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
    if (!ft.open(data, size) || !set_size(ft.face, pixel_size) || !choose_map(ft.face, map) ||
        short_of_memory(ft.face))
        return false;
    FT_Face face = ft.face;

    int count = 0;
    each_character(face, map, [&](char32_t, FT_UInt) { return ++count <= jfont_max_file_glyphs; });
    if (count > jfont_max_file_glyphs) {
        SDL_SetError("a font of more than %d characters, which jfont does not read", jfont_max_file_glyphs);
        return false;
    }

    // The font's own ascent and descent, grown to hold every glyph as it is
    // added: a font's metrics may leave out what rises above them (accents
    // on capitals) or falls below, and a glyph is drawn within its line.
    // Each glyph is loaded once: hinting a font's outlines is most of a read.
    const int ascent = std::clamp(pixels(face->size->metrics.ascender), 0, jfont_max_font_metric + 1);
    const int descent = std::clamp(-pixels(face->size->metrics.descender), 0, jfont_max_font_metric + 1);
    if (!jfont_begin_file(b, count, ascent, descent, true))
        return false;
    const bool added = each_character(face, map, [&](char32_t c, FT_UInt index) {
        if (!load(face, c, index))
            return false;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        if (bitmap.width > unsigned(jfont_max_glyph_side) || bitmap.rows > unsigned(jfont_max_glyph_side)) {
            SDL_SetError("U+%04X: a glyph of %u x %u pixels: jfont draws glyphs of up to %d x %d", unsigned(c),
                         bitmap.width, bitmap.rows, jfont_max_glyph_side, jfont_max_glyph_side);
            return false;
        }
        return add(b, c, *face->glyph);
    });
    if (!added) {
        jfont_abandon_file(b);
        return false;
    }
    return true;
}
