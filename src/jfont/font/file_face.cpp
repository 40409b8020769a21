// Building a file face: the glyphs a reader adds, checked and kept, then
// sorted by character, the first of each kept, and packed with the map from
// a character to its glyph into one block.
#include "font/file_face.h"
#include "font/face.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t max_row_bytes = (jfont_max_glyph_side + 7) / 8;
constexpr std::size_t max_rows = jfont_max_glyph_side * max_row_bytes;

// What file_face.h says a builder and a face take at most.
static_assert(sizeof(jfont_file_builder::added) + max_rows <= 148);
static_assert(sizeof(jfont_file_glyph) + max_rows + 256 * sizeof(std::uint16_t) <= 652);
static_assert(((0x10FFFF >> 8) + 1) * sizeof(std::uint16_t) <= 8704);

// The byte with its bits in the other order: a row's leftmost pixel, a
// file's high bit, becomes the face's low one.
constexpr std::uint8_t reversed(std::uint8_t b)
{
    b = std::uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = std::uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return std::uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}
static_assert(reversed(0x80) == 0x01 && reversed(0x01) == 0x80 && reversed(0xC4) == 0x23);

bool refuse(const char* why)
{
    SDL_SetError("%s", why);
    return false;
}

// Whether a face may rise ascent pixels above its baseline and fall descent
// below; false, with SDL's error saying why, where not.
bool metrics_within(int ascent, int descent)
{
    if (ascent < 0 || descent < 0 || ascent > jfont_max_font_metric || descent > jfont_max_font_metric ||
        ascent + descent == 0) {
        SDL_SetError("a font %d pixels above its baseline and %d below: each is 0 to %d, and not both 0",
                     ascent, descent, jfont_max_font_metric);
        return false;
    }
    return true;
}

} // namespace

bool jfont_begin_file(jfont_file_builder& b, int glyphs, int ascent, int descent, bool grow)
{
    b = {};
    if (glyphs < 1 || glyphs > jfont_max_file_glyphs) {
        SDL_SetError("a font of %d glyphs: jfont reads 1 to %d", glyphs, jfont_max_file_glyphs);
        return false;
    }
    // A font that grows may start at nothing and take its extent from its glyphs.
    if (!(grow && ascent == 0 && descent == 0) && !metrics_within(ascent, descent))
        return false;
    // The rows of every glyph at their largest: bounded by the count, known now.
    const std::size_t most = std::size_t(glyphs) * jfont_max_glyph_side * max_row_bytes;
    b.glyphs = static_cast<jfont_file_builder::added*>(jfont_allocate(sizeof(jfont_file_builder::added) * std::size_t(glyphs)));
    b.bitmaps = static_cast<std::uint8_t*>(jfont_allocate(most));
    if (!b.glyphs || !b.bitmaps) {
        jfont_abandon_file(b);
        return false; // SDL says why
    }
    b.capacity = glyphs;
    b.ascent = ascent, b.descent = descent;
    b.grow = grow;
    return true;
}

bool jfont_add_glyph(jfont_file_builder& b, char32_t c, int advance, int w, int h, int left, int bottom,
                     const std::uint8_t* rows, std::size_t stride)
{
    if (b.count == b.capacity)
        return refuse("more glyphs than the font says it holds");
    if (c > 0x10FFFF)
        return refuse("a glyph of a character beyond U+10FFFF");
    if (w < 0 || h < 0 || w > jfont_max_glyph_side || h > jfont_max_glyph_side) {
        SDL_SetError("a glyph of %d x %d pixels: jfont draws glyphs of up to %d x %d", w, h,
                     jfont_max_glyph_side, jfont_max_glyph_side);
        return false;
    }
    if (advance < 0 || advance > 255)
        return refuse("a glyph whose advance is below 0 or beyond 255 pixels");
    // Bounded so that what a reader makes of a file's nonsense stays an int:
    // the font's metrics, and where the glyph lies within them, are
    // checked when the face is made.
    constexpr int far = 1 << 14;
    if (left < -jfont_max_font_metric || left > jfont_max_font_metric || bottom < -far || bottom > far)
        return refuse("a glyph that lies more than 127 pixels from where it is drawn");
    if (b.grow && w > 0 && h > 0) {
        b.ascent = std::max(b.ascent, bottom + h);
        b.descent = std::max(b.descent, -bottom);
    }
    const std::size_t row_bytes = std::size_t(w + 7) / 8;
    if (h > 0 && w > 0 && (!rows || stride < row_bytes))
        return refuse("a glyph whose rows are missing or overlap");
    jfont_file_builder::added& g = b.glyphs[b.count];
    g = {c, std::uint32_t(b.count++), std::uint32_t(b.bytes), std::int16_t(bottom), std::int8_t(left), std::uint8_t(w),
         std::uint8_t(h), std::uint8_t(advance)};
    for (int r = 0; r < h && w > 0; ++r) {
        const std::uint8_t* in = rows + std::size_t(r) * stride;
        for (std::size_t i = 0; i < row_bytes; ++i) {
            std::uint8_t v = reversed(in[i]);
            if (i == row_bytes - 1 && w % 8)
                v &= std::uint8_t((1u << (w % 8)) - 1); // no ink beyond the box
            b.bitmaps[b.bytes++] = v;
        }
    }
    return true;
}

void jfont_abandon_file(jfont_file_builder& b)
{
    jfont_release(b.glyphs);
    jfont_release(b.bitmaps);
    b = {};
}

void jfont_free_file(jfont_file_face& file)
{
    jfont_release(file.memory);
    file = {};
}

bool jfont_finish_file(jfont_file_builder& b, jfont_face& face)
{
    if (b.count == 0) {
        jfont_abandon_file(b);
        return refuse("a font with no glyph");
    }
    if (!metrics_within(b.ascent, b.descent)) {
        jfont_abandon_file(b);
        return false;
    }
    for (int i = 0; i < b.count; ++i) {
        const int top = b.ascent - b.glyphs[i].bottom - b.glyphs[i].h; // below the font's top line
        if (top < -jfont_max_font_metric || top > jfont_max_font_metric) {
            jfont_abandon_file(b);
            return refuse("a glyph that lies more than 127 pixels from where it is drawn");
        }
    }
    // By character, the first added of each first, then the rest dropped.
    // NOTE: not std::stable_sort, which takes a buffer from operator new.
    jfont_file_builder::added* begin = b.glyphs;
    jfont_file_builder::added* end = b.glyphs + b.count;
    std::sort(begin, end, [](const auto& x, const auto& y) { return x.code < y.code || (x.code == y.code && x.order < y.order); });
    end = std::unique(begin, end, [](const auto& x, const auto& y) { return x.code == y.code; });
    const std::size_t count = std::size_t(end - begin);

    // The map's blocks: one for each 256 characters up to the last, and an
    // entry block for each that holds a glyph.
    const std::size_t blocks = std::size_t(end[-1].code >> 8) + 1;
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (i == 0 || begin[i].code >> 8 != begin[i - 1].code >> 8)
            ++used;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i)
        bytes += std::size_t(begin[i].w + 7) / 8 * begin[i].h;

    // One block: the glyphs, the map, the rows.
    const std::size_t glyph_bytes = count * sizeof(jfont_file_glyph);
    const std::size_t map_bytes = (blocks + used * 256) * sizeof(std::uint16_t);
    void* memory = jfont_allocate(glyph_bytes + map_bytes + bytes);
    if (!memory) {
        jfont_abandon_file(b);
        return false; // SDL says why
    }
    auto* glyphs = static_cast<jfont_file_glyph*>(memory);
    auto* map = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(memory) + glyph_bytes);
    auto* rows = static_cast<std::uint8_t*>(memory) + glyph_bytes + map_bytes;
    std::memset(map, 0, map_bytes);
    std::uint16_t* entries = map + blocks;
    std::size_t at = 0, block = 0;
    int box_w = 0, box_h = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const jfont_file_builder::added& g = begin[i];
        const std::size_t n = std::size_t(g.w + 7) / 8 * g.h;
        glyphs[i] = {std::uint32_t(at), g.left, std::int8_t(b.ascent - g.bottom - g.h), g.w, g.h, g.advance};
        std::memcpy(rows + at, b.bitmaps + g.rows, n);
        at += n;
        if (!map[g.code >> 8])
            map[g.code >> 8] = std::uint16_t(++block);
        entries[std::size_t(map[g.code >> 8] - 1) * 256 + (g.code & 0xFF)] = std::uint16_t(i + 1);
        box_w = std::max(box_w, int(g.w));
        box_h = std::max(box_h, int(g.h));
    }
    jfont_file_face& file = face.file;
    file.glyphs = {glyphs, count};
    file.bitmaps = rows;
    file.blocks = {map, blocks};
    file.entries = {entries, used * 256};
    file.box_w = std::max(box_w, 1);
    file.box_h = std::max(box_h, 1);
    file.memory = memory;
    face.kind = jfont_face_kind::file;
    face.generation = jfont_new_generation();
    face.ascent = b.ascent;
    face.descent = b.descent;
    jfont_abandon_file(b);
    return true;
}
