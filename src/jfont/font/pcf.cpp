// A PCF font read from memory. The file is a table of contents (always
// least significant byte first) and tables that it points to, each of which
// begins with its format word again: the low bits of that word give the
// table's byte order, and for the bitmaps their row padding, bit order and
// scan unit. Every table is checked to lie in the file, apart from the
// others, before anything is read from it, and every read within a table
// is checked against the table's size.
//
// A glyph's bitmap is h rows, each padded to the table's glyph pad, its
// bytes read in scan units: when the byte order differs from the bit order,
// each unit's bytes are in the other order; when bits are least
// significant first, each byte's are. The builder takes rows whose leftmost
// pixel is the high bit of the first byte, which is what both make of it.
#include "font/pcf.h"

#include "font/encodings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The kinds of table, as the table of contents names them.
enum : std::uint32_t {
    pcf_properties = 1 << 0,
    pcf_accelerators = 1 << 1,
    pcf_metrics = 1 << 2,
    pcf_bitmaps = 1 << 3,
    pcf_ink_metrics = 1 << 4,
    pcf_bdf_encodings = 1 << 5,
    pcf_swidths = 1 << 6,
    pcf_glyph_names = 1 << 7,
    pcf_bdf_accelerators = 1 << 8,
};

// A format word: its high bits the table's layout, its low bits the order
// and padding of what it holds.
constexpr std::uint32_t layout_mask = 0xFFFFFF00;
constexpr std::uint32_t default_layout = 0x000;
constexpr std::uint32_t compressed_metrics = 0x100; // metrics of a byte each
constexpr std::uint32_t with_ink_bounds = 0x100;    // accelerators with ink bounds after
constexpr std::uint32_t byte_msb_first = 1 << 2;
constexpr std::uint32_t bit_msb_first = 1 << 3;

constexpr int max_tables = 16;
constexpr std::size_t toc_entry = 16;
constexpr std::size_t max_row_bytes = (jfont_max_glyph_side + 7) / 8;
constexpr std::uint16_t no_glyph = 0xFFFF;

const char* name_of(std::uint32_t type)
{
    switch (type) {
    case pcf_properties: return "properties";
    case pcf_accelerators: return "accelerators";
    case pcf_metrics: return "metrics";
    case pcf_bitmaps: return "bitmaps";
    case pcf_ink_metrics: return "ink metrics";
    case pcf_bdf_encodings: return "encodings";
    case pcf_swidths: return "scalable widths";
    case pcf_glyph_names: return "glyph names";
    case pcf_bdf_accelerators: return "BDF accelerators";
    default: return "unknown";
    }
}

JFONT_PRINTF(1, 2) bool refuse(const char* format, ...)
{
    char why[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(why, sizeof why, format, args);
    va_end(args);
    SDL_SetError("%s", why);
    return false;
}

std::uint32_t le32(const std::uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

// One table: its bytes, its format word first, in its own byte order.
struct table {
    std::uint32_t type = 0;
    const std::uint8_t* at = nullptr; // null: the file has none
    std::size_t size = 0;
    std::uint32_t format = 0;

    bool big() const { return format & byte_msb_first; }
    std::uint32_t layout() const { return format & layout_mask; }
    // The numbers at offset i, which the caller has checked it holds.
    std::uint32_t u32(std::size_t i) const
    {
        const std::uint8_t* p = at + i;
        return big() ? std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3] : le32(p);
    }
    std::int32_t i32(std::size_t i) const { return std::int32_t(u32(i)); }
    std::uint16_t u16(std::size_t i) const
    {
        const std::uint8_t* p = at + i;
        return std::uint16_t(big() ? p[0] << 8 | p[1] : p[1] << 8 | p[0]);
    }
    std::int16_t i16(std::size_t i) const { return std::int16_t(u16(i)); }
};

// Whether t holds bytes from its start; if not, SDL's error says so.
bool holds(const table& t, std::uint64_t bytes)
{
    if (bytes <= t.size)
        return true;
    return refuse("the %s table, of %lu bytes, is shorter than what it says it holds", name_of(t.type),
                  static_cast<unsigned long>(t.size));
}

struct tables {
    table properties, accelerators, bdf_accelerators, metrics, bitmaps, encodings;

    table* slot(std::uint32_t type)
    {
        switch (type) {
        case pcf_properties: return &properties;
        case pcf_accelerators: return &accelerators;
        case pcf_bdf_accelerators: return &bdf_accelerators;
        case pcf_metrics: return &metrics;
        case pcf_bitmaps: return &bitmaps;
        case pcf_bdf_encodings: return &encodings;
        default: return nullptr;
        }
    }
};

// The table of contents: every table in the file, after the contents and
// apart from each other, one of each kind; the ones read, found.
bool read_contents(const std::uint8_t* data, std::size_t size, tables& t)
{
    if (size < 8 || std::memcmp(data, "\1fcp", 4) != 0)
        return refuse("not a PCF file");
    const std::uint32_t count = le32(data + 4);
    if (count < 1 || count > max_tables)
        return refuse("a PCF file of %lu tables: jfont reads 1 to %d", static_cast<unsigned long>(count),
                      max_tables);
    const std::size_t contents_end = 8 + toc_entry * count;
    if (contents_end > size)
        return refuse("a PCF file that ends inside its table of contents");
    // Where each table lies: its offset and its size, cut at the file's end.
    // NOTE: the fonts that X's bdftopcf makes end inside their last table:
    // Debian's say 100 bytes of BDF accelerators, last, and hold their 72
    // (their other accelerators, with the same 72, are padded to 100 with
    // zeros). A table is cut at the file's end, then, and refused only if
    // it begins past it; what it lacks is refused as it is read.
    std::uint32_t offsets[max_tables], sizes[max_tables];
    std::uint32_t seen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data + 8 + toc_entry * i;
        const std::uint32_t type = le32(e), format = le32(e + 4), offset = le32(e + 12);
        const char* name = name_of(type);
        if (offset > size)
            return refuse("the %s table begins at %lu, past the file's end at %lu", name,
                          static_cast<unsigned long>(offset), static_cast<unsigned long>(size));
        const std::uint32_t bytes = std::uint32_t(std::min<std::size_t>(le32(e + 8), size - offset));
        if (offset < contents_end)
            return refuse("the %s table lies inside the table of contents", name);
        for (std::size_t j = 0; j < i; ++j)
            if (bytes && sizes[j] && offset < std::uint64_t{offsets[j]} + sizes[j] &&
                offsets[j] < std::uint64_t{offset} + bytes)
                return refuse("the %s table overlaps the %s table", name, name_of(le32(data + 8 + toc_entry * j)));
        offsets[i] = offset, sizes[i] = bytes;
        if (type & seen)
            return refuse("a PCF file of two %s tables", name);
        seen |= type;
        table* slot = t.slot(type);
        if (!slot)
            continue; // one that jfont does not read
        if (bytes < 4)
            return refuse("the %s table, of %lu bytes, holds no format", name, static_cast<unsigned long>(bytes));
        if (le32(data + offset) != format)
            return refuse("the %s table's format is not the one the table of contents gives", name);
        *slot = {type, data + offset, bytes, format};
    }
    return true;
}

bool read_layout(const table& t, std::uint32_t other)
{
    if (!t.at || t.layout() == default_layout || t.layout() == other)
        return true;
    return refuse("the %s table is of a format that jfont does not read: 0x%lx", name_of(t.type),
                  static_cast<unsigned long>(t.format));
}

// What the properties say, where they say it.
struct properties {
    const char* registry = nullptr; // within the strings, which end with a NUL
    const char* encoding = nullptr;
    bool has_ascent = false, has_descent = false, has_pixel_size = false;
    std::int32_t ascent = 0, descent = 0, pixel_size = 0;
};

// The properties: names and values of 9 bytes each, padded to 4 bytes,
// then the strings they point into.
bool read_properties(const table& t, properties& p)
{
    if (!t.at)
        return true;
    if (!holds(t, 8))
        return false;
    const std::int32_t count = t.i32(4);
    if (count < 0)
        return refuse("the properties table holds %ld properties", static_cast<long>(count));
    const std::uint64_t list_end = 8 + 9 * std::uint64_t(count);
    const std::uint64_t strings_size_at = list_end + (count & 3 ? 4 - (count & 3) : 0);
    if (!holds(t, strings_size_at + 4))
        return false;
    const std::int32_t strings_size = t.i32(std::size_t(strings_size_at));
    const std::size_t strings_at = std::size_t(strings_size_at) + 4;
    if (strings_size < 0)
        return refuse("the properties table's strings are of %ld bytes", static_cast<long>(strings_size));
    if (!holds(t, strings_at + std::uint64_t(strings_size)))
        return false;
    const char* strings = reinterpret_cast<const char*>(t.at + strings_at);
    // The string at offset, if it ends within the strings.
    auto string = [&](std::int32_t offset) -> const char* {
        if (offset < 0 || offset >= strings_size)
            return nullptr;
        const char* s = strings + offset;
        return std::memchr(s, '\0', std::size_t(strings_size - offset)) ? s : nullptr;
    };
    for (std::size_t i = 0; i < std::size_t(count); ++i) {
        const std::size_t at = 8 + 9 * i;
        const char* name = string(t.i32(at));
        const bool is_string = t.at[at + 4] != 0;
        const std::int32_t value = t.i32(at + 5);
        if (!name)
            return refuse("a property whose name lies outside the properties table's strings");
        const char** text = !std::strcmp(name, "CHARSET_REGISTRY")   ? &p.registry
                            : !std::strcmp(name, "CHARSET_ENCODING") ? &p.encoding
                                                                     : nullptr;
        if (text && is_string) {
            *text = string(value);
            if (!*text)
                return refuse("the %s property lies outside the properties table's strings", name);
        } else if (!is_string) {
            if (!std::strcmp(name, "FONT_ASCENT"))
                p.ascent = value, p.has_ascent = true;
            else if (!std::strcmp(name, "FONT_DESCENT"))
                p.descent = value, p.has_descent = true;
            else if (!std::strcmp(name, "PIXEL_SIZE"))
                p.pixel_size = value, p.has_pixel_size = true;
        }
    }
    return true;
}

struct metric {
    int left, right, advance, ascent, descent;
};

// The glyphs' metrics: five signed bytes each (each stored plus 0x80), or
// five 16-bit numbers and attributes.
struct metrics {
    table t;
    int count = 0;

    bool read()
    {
        if (!read_layout(t, compressed_metrics))
            return false;
        const bool compressed = t.layout() == compressed_metrics;
        if (!holds(t, compressed ? 6 : 8))
            return false;
        const std::int32_t n = compressed ? t.i16(4) : t.i32(4);
        if (n < 0 || n > jfont_max_file_glyphs)
            return refuse("a font of %ld glyphs: jfont reads up to %d", static_cast<long>(n), jfont_max_file_glyphs);
        count = int(n);
        return holds(t, compressed ? 6 + 5 * std::uint64_t(n) : 8 + 12 * std::uint64_t(n));
    }
    metric operator[](int i) const
    {
        if (t.layout() == compressed_metrics) {
            const std::uint8_t* p = t.at + 6 + 5 * std::size_t(i);
            return {p[0] - 0x80, p[1] - 0x80, p[2] - 0x80, p[3] - 0x80, p[4] - 0x80};
        }
        const std::size_t at = 8 + 12 * std::size_t(i);
        return {t.i16(at), t.i16(at + 2), t.i16(at + 4), t.i16(at + 6), t.i16(at + 8)};
    }
};

// The bitmaps: an offset for each glyph, the size of all of them at each
// of the four paddings, then the bitmaps at the table's.
struct bitmaps {
    table t;
    const std::uint8_t* bits = nullptr;
    std::size_t size = 0;
    std::size_t pad = 1, unit = 1;
    bool swapped = false, reversed = false;

    bool read(int glyphs)
    {
        if (!read_layout(t, default_layout) || !holds(t, 8))
            return false;
        const std::int32_t n = t.i32(4);
        if (n != glyphs)
            return refuse("the bitmaps table's %ld glyphs are not the metrics table's %d", static_cast<long>(n),
                          glyphs);
        const std::size_t sizes_at = 8 + 4 * std::size_t(n), bits_at = sizes_at + 16;
        if (!holds(t, bits_at))
            return false;
        size = t.u32(sizes_at + 4 * (t.format & 3));
        if (!holds(t, bits_at + std::uint64_t(size)))
            return false;
        bits = t.at + bits_at;
        pad = std::size_t{1} << (t.format & 3);
        unit = std::size_t{1} << (t.format >> 4 & 3);
        if (unit == 8)
            return refuse("the bitmaps table's scan unit is of 8 bytes, which jfont does not read");
        swapped = unit > 1 && bool(t.format & byte_msb_first) != bool(t.format & bit_msb_first);
        reversed = !(t.format & bit_msb_first);
        return true;
    }

    // Glyph g's h rows of w pixels, as the builder takes them; false where
    // they lie outside the table.
    bool rows_of(int g, int w, int h, std::uint8_t* rows) const
    {
        const std::size_t row_bytes = std::size_t(w + 7) / 8;
        const std::size_t stride = (row_bytes + pad - 1) / pad * pad;
        const std::int32_t offset = t.i32(8 + 4 * std::size_t(g));
        if (offset < 0 || std::size_t(offset) > size || stride * std::size_t(h) > size - std::size_t(offset))
            return false;
        for (std::size_t r = 0; r < std::size_t(h); ++r)
            for (std::size_t i = 0; i < row_bytes; ++i) {
                std::size_t at = std::size_t(offset) + r * stride + i;
                if (swapped)
                    at ^= unit - 1;
                if (at >= size)
                    return false;
                std::uint8_t v = bits[at];
                if (reversed) {
                    v = std::uint8_t((v & 0xF0) >> 4 | (v & 0x0F) << 4);
                    v = std::uint8_t((v & 0xCC) >> 2 | (v & 0x33) << 2);
                    v = std::uint8_t((v & 0xAA) >> 1 | (v & 0x55) << 1);
                }
                rows[r * row_bytes + i] = v;
            }
        return true;
    }
};

// The encodings: a glyph index for each code of a block of first and
// second bytes, the first byte the code's high one.
struct encodings {
    table t;
    int first_low = 0, first_high = 0, columns = 0, count = 0;

    bool read()
    {
        if (!read_layout(t, default_layout) || !holds(t, 14))
            return false;
        const int low_min = t.i16(4), low_max = t.i16(6), high_min = t.i16(8), high_max = t.i16(10);
        if (low_min < 0 || low_min > low_max || low_max > 255 || high_min < 0 || high_min > high_max ||
            high_max > 255)
            return refuse("the encodings table's codes run from bytes %d to %d, and %d to %d", high_min, high_max,
                          low_min, low_max);
        first_low = low_min, first_high = high_min;
        columns = low_max - low_min + 1;
        count = columns * (high_max - high_min + 1);
        return holds(t, 14 + 2 * std::uint64_t(count));
    }
    std::uint32_t code(int i) const
    {
        return std::uint32_t(first_high + i / columns) << 8 | std::uint32_t(first_low + i % columns);
    }
    std::uint16_t glyph(int i) const { return t.u16(14 + 2 * std::size_t(i)); }
};


bool read_font(const std::uint8_t* data, std::size_t size, int pixel_size, jfont_file_builder& b)
{
    b = {};
    if (size > jfont_max_font_file)
        return refuse("a PCF file of %lu bytes, beyond the %lu that jfont reads", static_cast<unsigned long>(size),
                      static_cast<unsigned long>(jfont_max_font_file));
    tables t;
    if (!read_contents(data, size, t))
        return false;
    for (const table* needed : {&t.metrics, &t.bitmaps, &t.encodings})
        if (!needed->at)
            return refuse("a PCF file without its %s table", needed == &t.metrics   ? "metrics"
                                                             : needed == &t.bitmaps ? "bitmaps"
                                                                                    : "encodings");
    properties p;
    metrics m{t.metrics};
    bitmaps bits{t.bitmaps};
    encodings codes{t.encodings};
    if (!read_layout(t.properties, default_layout) || !read_properties(t.properties, p) || !m.read() ||
        !bits.read(m.count) || !codes.read() || !read_layout(t.accelerators, with_ink_bounds) ||
        !read_layout(t.bdf_accelerators, with_ink_bounds))
        return false;

    const jfont_charset charset = jfont_charset_of(p.registry, p.encoding);
    if (charset == jfont_charset::unknown)
        return refuse("a font of the charset %s-%s, which jfont cannot map to Unicode", p.registry ? p.registry : "",
                      p.encoding ? p.encoding : "");

    // The codes that have a glyph and a character: the glyphs to add.
    int mapped = 0;
    for (int i = 0; i < codes.count; ++i) {
        const std::uint16_t g = codes.glyph(i);
        if (g == no_glyph)
            continue;
        if (g >= m.count)
            return refuse("code 0x%04lX: glyph %u, of a font of %d glyphs", static_cast<unsigned long>(codes.code(i)),
                          unsigned(g), m.count);
        if (jfont_unicode_of(charset, codes.code(i)) != jfont_no_character)
            ++mapped;
    }
    if (mapped == 0)
        return refuse("a font with no glyph of a character jfont can map to Unicode");

    // An accelerators table holds them after its format and eight bytes
    // of flags.
    std::int32_t ascent = 0, descent = 0;
    const table& accelerators = t.bdf_accelerators.at ? t.bdf_accelerators : t.accelerators;
    if (accelerators.at) {
        if (!holds(accelerators, 20))
            return false;
        ascent = accelerators.i32(12);
        descent = accelerators.i32(16);
    } else {
        for (int i = 0; i < m.count; ++i) {
            ascent = m[i].ascent > ascent ? m[i].ascent : ascent;
            descent = m[i].descent > descent ? m[i].descent : descent;
        }
    }
    if (p.has_ascent)
        ascent = p.ascent;
    if (p.has_descent)
        descent = p.descent;
    if (ascent < 0 || descent < 0 || ascent > jfont_max_font_metric || descent > jfont_max_font_metric ||
        ascent + descent == 0)
        return refuse("a font %ld pixels above its baseline and %ld below: each is 0 to %d, and not both 0",
                      static_cast<long>(ascent), static_cast<long>(descent), jfont_max_font_metric);
    const long own_size = p.has_pixel_size ? long{p.pixel_size} : long{ascent} + descent;
    if (pixel_size != 0 && pixel_size != own_size)
        return refuse("a font of %ld pixels, not %d", own_size, pixel_size);
    if (!jfont_begin_file(b, mapped, int(ascent), int(descent)))
        return false;

    std::uint8_t rows[jfont_max_glyph_side * max_row_bytes];
    for (int i = 0; i < codes.count; ++i) {
        const std::uint16_t g = codes.glyph(i);
        const char32_t c = g == no_glyph ? jfont_no_character : jfont_unicode_of(charset, codes.code(i));
        if (c == jfont_no_character)
            continue;
        const unsigned long code = codes.code(i);
        const metric e = m[g];
        const int w = e.right - e.left, h = e.ascent + e.descent;
        if (w < 0 || h < 0 || w > jfont_max_glyph_side || h > jfont_max_glyph_side)
            return refuse("code 0x%04lX: a glyph of %d x %d pixels: jfont draws glyphs of up to %d x %d", code, w,
                          h, jfont_max_glyph_side, jfont_max_glyph_side);
        if (!bits.rows_of(g, w, h, rows))
            return refuse("code 0x%04lX: a glyph whose bitmap lies outside the bitmaps table", code);
        if (!jfont_add_glyph(b, c, e.advance, w, h, e.left, -e.descent, rows, std::size_t(w + 7) / 8)) {
            char why[200];
            std::strncpy(why, SDL_GetError(), sizeof why - 1);
            why[sizeof why - 1] = '\0';
            return refuse("code 0x%04lX: %s", code, why);
        }
    }
    return true;
}

} // namespace

bool jfont_read_pcf(const std::uint8_t* data, std::size_t size, int pixel_size, jfont_file_builder& b)
{
    if (read_font(data, size, pixel_size, b))
        return true;
    jfont_abandon_file(b);
    return false;
}
