// A BDF font read line by line from memory: the header and its
// properties up to CHARS, then each glyph from STARTCHAR to ENDCHAR, added
// to the builder as its ENDCHAR is reached. Nothing is allocated but what
// the builder takes, and no byte beyond the data is looked at: every line
// is a span of the data, and every word a span of its line.
#include "font/bdf.h"

#include "font/encodings.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The longest charset name that jfont could know; a longer one is no
// name it knows, and shows cut.
constexpr std::size_t name_room = 32;
// The fewest bytes a glyph takes: "STARTCHAR\nENCODING 0\nBBX 0 0 0 0\nBITMAP\nENDCHAR\n".
constexpr std::size_t least_glyph_bytes = 48;
// Numbers beyond this are no BDF's, and stay far from overflow.
constexpr long largest_number = 1000000000;
constexpr std::size_t max_row_bytes = (jfont_max_glyph_side + 7) / 8;

bool space(char c) { return c == ' ' || c == '\t'; }

// A span of the data: a line, or what is left of one.
struct span {
    const char* at;
    const char* end;

    bool empty() const { return at == end; }
    void trim()
    {
        while (at < end && space(*at))
            ++at;
        while (end > at && (space(end[-1]) || end[-1] == '\r'))
            --end;
    }
    // The next word, which it takes off the front.
    span word()
    {
        trim();
        const char* start = at;
        while (at < end && !space(*at))
            ++at;
        return {start, at};
    }
    bool is(const char* s) const
    {
        const std::size_t n = std::strlen(s);
        return std::size_t(end - at) == n && std::memcmp(at, s, n) == 0;
    }
};

struct reader {
    const char* at;
    const char* end;
    int number = 0; // the line last read, from 1

    // The next line, without its end; false at the end of the data.
    bool next(span& line)
    {
        if (at == end)
            return false;
        const void* nl = std::memchr(at, '\n', std::size_t(end - at));
        const char* stop = nl ? static_cast<const char*>(nl) : end;
        line = {at, stop};
        at = nl ? stop + 1 : end;
        ++number;
        line.trim();
        return true;
    }
    // The next line that is not blank nor a COMMENT, and its first word.
    bool next_keyword(span& line, span& keyword)
    {
        while (next(line)) {
            keyword = line.word();
            if (!keyword.empty() && !keyword.is("COMMENT"))
                return true;
        }
        return false;
    }
};

JFONT_PRINTF(2, 3) bool refuse(int line, const char* format, ...)
{
    char why[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(why, sizeof why, format, args);
    va_end(args);
    if (line > 0)
        SDL_SetError("line %d: %s", line, why);
    else
        SDL_SetError("%s", why);
    return false;
}

// The builder's reason, with the line it was refused at.
bool refused_at(int line)
{
    char why[200];
    std::strncpy(why, SDL_GetError(), sizeof why - 1);
    why[sizeof why - 1] = '\0';
    return refuse(line, "%s", why);
}

// The next whole number of the line, which it takes off the front.
bool integer(span& line, long& v)
{
    const span w = line.word();
    const char* p = w.at;
    const bool negative = p < w.end && *p == '-';
    if (p < w.end && (*p == '-' || *p == '+'))
        ++p;
    if (p == w.end)
        return false;
    long n = 0;
    for (; p < w.end; ++p) {
        if (*p < '0' || *p > '9' || n > largest_number / 10)
            return false;
        n = n * 10 + (*p - '0');
    }
    if (n > largest_number)
        return false;
    v = negative ? -n : n;
    return true;
}

// Reads count numbers of the line, and nothing else that follows them.
bool integers(span line, long* v, int count)
{
    for (int i = 0; i < count; ++i)
        if (!integer(line, v[i]))
            return false;
    return true;
}

// A property's string value, quoted ("" for a quote) or a bare word, cut
// to the room of a name.
struct name {
    char text[name_room] = {};
    bool cut = false;
    bool given = false;

    void read(span value)
    {
        value.trim();
        std::size_t n = 0;
        given = true;
        cut = false;
        auto put = [&](char c) {
            if (n + 1 < name_room)
                text[n++] = c;
            else
                cut = true;
        };
        if (value.at < value.end && *value.at == '"') {
            for (const char* p = value.at + 1; p < value.end; ++p) {
                if (*p == '"') {
                    if (p + 1 < value.end && p[1] == '"')
                        put(*++p);
                    else
                        break;
                } else {
                    put(*p);
                }
            }
        } else {
            for (const char* p = value.at; p < value.end; ++p)
                put(*p);
        }
        text[n] = '\0';
    }
};

// A number cut to a little beyond what any limit allows, so that an int
// holds it and the builder still refuses it, saying why.
int cut(long v) { return int(v < -1000 ? -1000 : v > 1000 ? 1000 : v); }

// A size in points at a resolution in dots an inch, in pixels.
long points_to_pixels(long points, long resolution)
{
    const long long pixels = (static_cast<long long>(points) * resolution + 36) / 72;
    return long(pixels > largest_number ? largest_number : pixels);
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// What the header says, as far as a glyph needs it.
struct font {
    bool has_bounds = false;
    long bounds[4] = {}; // FONTBOUNDINGBOX: w, h, x, y
    bool has_size = false;
    long size[3] = {};   // SIZE: points, x and y resolution
    bool has_advance = false;
    long advance = 0;    // a font-wide DWIDTH's
    long ascent = 0, descent = 0, pixel_size = 0; // properties, where given
    bool has_ascent = false, has_descent = false, has_pixel_size = false;
    name registry, encoding;
    jfont_charset charset = jfont_charset::unknown;
};

// The properties, after STARTPROPERTIES, up to ENDPROPERTIES.
bool read_properties(reader& r, font& f)
{
    span line, key;
    while (r.next_keyword(line, key)) {
        if (key.is("ENDPROPERTIES"))
            return true;
        if (key.is("STARTCHAR") || key.is("CHARS") || key.is("ENDFONT"))
            return refuse(r.number, "STARTPROPERTIES without ENDPROPERTIES");
        long* number = key.is("FONT_ASCENT")    ? &f.ascent
                       : key.is("FONT_DESCENT") ? &f.descent
                       : key.is("PIXEL_SIZE")   ? &f.pixel_size
                                                : nullptr;
        if (number) {
            span value = line;
            value.trim();
            if (value.at < value.end && *value.at == '"' && value.end - value.at >= 2 && value.end[-1] == '"')
                ++value.at, --value.end; // a number given as a string
            long v;
            if (!integer(value, v) || !value.word().empty())
                return refuse(r.number, "a property that is not a number: %.*s", int(key.end - key.at), key.at);
            *number = v;
            (number == &f.ascent ? f.has_ascent : number == &f.descent ? f.has_descent : f.has_pixel_size) = true;
        } else if (key.is("CHARSET_REGISTRY")) {
            f.registry.read(line);
        } else if (key.is("CHARSET_ENCODING")) {
            f.encoding.read(line);
        }
    }
    return refuse(r.number, "a file that ends inside its properties");
}

// The header, after STARTFONT, up to CHARS: false for a file that ends
// first or says something wrong; count is CHARS's.
bool read_header(reader& r, font& f, long& count)
{
    span line, key;
    while (r.next_keyword(line, key)) {
        if (key.is("FONTBOUNDINGBOX")) {
            if (!integers(line, f.bounds, 4))
                return refuse(r.number, "FONTBOUNDINGBOX of four numbers, which it lacks");
            f.has_bounds = true;
        } else if (key.is("SIZE")) {
            if (!integers(line, f.size, 3) || f.size[0] < 0 || f.size[2] < 0)
                return refuse(r.number, "SIZE of three numbers, which it lacks");
            f.has_size = true;
        } else if (key.is("DWIDTH")) {
            long v[2];
            if (!integers(line, v, 2))
                return refuse(r.number, "DWIDTH of two numbers, which it lacks");
            f.advance = v[0];
            f.has_advance = true;
        } else if (key.is("STARTPROPERTIES")) {
            if (!read_properties(r, f))
                return false;
        } else if (key.is("CHARS")) {
            if (!integer(line, count))
                return refuse(r.number, "CHARS of a number, which it lacks");
            return true;
        } else if (key.is("STARTCHAR") || key.is("ENDFONT")) {
            return refuse(r.number, "%.*s before CHARS", int(key.end - key.at), key.at);
        }
    }
    return refuse(r.number, "a file that ends before CHARS");
}

// One glyph, after its STARTCHAR, up to its ENDCHAR: added to b if its
// code has a character.
bool read_glyph(reader& r, const font& f, jfont_file_builder& b)
{
    const int start = r.number;
    long code = 0, advance = f.advance, box[4] = {};
    bool has_code = false, has_box = false, has_advance = f.has_advance;
    span line, key;
    for (;;) {
        if (!r.next_keyword(line, key))
            return refuse(start, "a glyph that the file ends inside");
        if (key.is("BITMAP"))
            break;
        if (key.is("ENCODING")) {
            if (!integer(line, code))
                return refuse(r.number, "ENCODING of a number, which it lacks");
            has_code = true;
        } else if (key.is("DWIDTH")) {
            long v[2];
            if (!integers(line, v, 2))
                return refuse(r.number, "DWIDTH of two numbers, which it lacks");
            advance = v[0];
            has_advance = true;
        } else if (key.is("BBX")) {
            if (!integers(line, box, 4))
                return refuse(r.number, "BBX of four numbers, which it lacks");
            has_box = true;
        } else if (key.is("ENDCHAR") || key.is("STARTCHAR") || key.is("ENDFONT")) {
            return refuse(r.number, "a glyph without BITMAP");
        }
    }
    if (!has_code)
        return refuse(start, "a glyph without ENCODING");
    if (!has_box)
        return refuse(start, "a glyph without BBX");
    const long w = box[0], h = box[1];
    if (w < 0 || h < 0 || w > jfont_max_glyph_side || h > jfont_max_glyph_side)
        return refuse(start, "a glyph of %ld x %ld pixels: jfont draws glyphs of up to %d x %d", w, h,
                      jfont_max_glyph_side, jfont_max_glyph_side);
    if (!has_advance)
        advance = w; // as wide as its box

    const std::size_t row_bytes = std::size_t(w + 7) / 8;
    std::uint8_t rows[jfont_max_glyph_side * max_row_bytes] = {};
    for (long y = 0; y < h; ++y) {
        if (!r.next(line))
            return refuse(start, "a glyph that the file ends inside");
        if (line.is("ENDCHAR"))
            return refuse(r.number, "a glyph of %ld rows with %ld", h, y);
        if (std::size_t(line.end - line.at) < 2 * row_bytes)
            return refuse(r.number, "a row too short for its glyph's %ld pixels", w);
        for (const char* p = line.at; p < line.end; ++p)
            if (hex_digit(*p) < 0)
                return refuse(r.number, "a row that is not hex digits");
        for (std::size_t i = 0; i < row_bytes; ++i)
            rows[std::size_t(y) * row_bytes + i] =
                std::uint8_t(hex_digit(line.at[2 * i]) << 4 | hex_digit(line.at[2 * i + 1]));
    }
    if (!r.next_keyword(line, key))
        return refuse(start, "a glyph that the file ends inside");
    if (!key.is("ENDCHAR"))
        return refuse(r.number, "a glyph of more rows than its BBX's %ld", h);

    // ENCODING -1 is a glyph of no code; a code the charset lacks has no character.
    const char32_t c = code < 0 ? jfont_no_character : jfont_unicode_of(f.charset, std::uint32_t(code));
    if (c == jfont_no_character)
        return true;
    // Beyond any limit, numbers are cut to a little beyond it, so that the
    // builder says why it refuses them.
    if (!jfont_add_glyph(b, c, cut(advance), int(w), int(h), cut(box[2]), cut(box[3]), rows, row_bytes))
        return refused_at(start);
    return true;
}

bool read_font(const std::uint8_t* data, std::size_t size, int pixel_size, jfont_file_builder& b)
{
    b = {};
    if (size > jfont_max_font_file)
        return refuse(0, "a BDF file of %lu bytes, beyond the %lu that jfont reads",
                      static_cast<unsigned long>(size), static_cast<unsigned long>(jfont_max_font_file));
    reader r{reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size};
    span line, key;
    if (!r.next_keyword(line, key) || !key.is("STARTFONT"))
        return refuse(r.number, "not a BDF file: no STARTFONT");
    const span version = line.word();
    if (version.empty() || *version.at != '2')
        return refuse(r.number, "a BDF of version %.*s: jfont reads 2.x", int(version.end - version.at),
                      version.at);

    font f;
    long count = 0;
    if (!read_header(r, f, count))
        return false;
    const int chars_line = r.number;
    f.charset = f.registry.cut || f.encoding.cut
                    ? jfont_charset::unknown
                    : jfont_charset_of(f.registry.given ? f.registry.text : nullptr,
                                       f.encoding.given ? f.encoding.text : nullptr);
    if (f.charset == jfont_charset::unknown)
        return refuse(0, "a font of the charset %s%s-%s%s, which jfont cannot map to Unicode", f.registry.text,
                      f.registry.cut ? "..." : "", f.encoding.text, f.encoding.cut ? "..." : "");
    if ((!f.has_ascent || !f.has_descent) && !f.has_bounds)
        return refuse(0, "a font without FONTBOUNDINGBOX, nor FONT_ASCENT and FONT_DESCENT");
    // Without the properties, the box gives them: from its top to the
    // baseline, and below it (none for a box above it).
    const long ascent = f.has_ascent ? f.ascent : f.bounds[1] + f.bounds[3];
    const long descent = f.has_descent ? f.descent : f.bounds[3] < 0 ? -f.bounds[3] : 0;
    const long own_size = f.has_pixel_size ? f.pixel_size
                               : f.has_size     ? points_to_pixels(f.size[0], f.size[2])
                                                : ascent + descent;
    if (pixel_size != 0 && pixel_size != own_size)
        return refuse(0, "a font of %ld pixels, not %d", own_size, pixel_size);
    if (ascent < 0 || descent < 0 || ascent > jfont_max_font_metric || descent > jfont_max_font_metric ||
        ascent + descent == 0)
        return refuse(0, "a font %ld pixels above its baseline and %ld below: each is 0 to %d, and not both 0",
                      ascent, descent, jfont_max_font_metric);
    if (count < 1 || count > jfont_max_file_glyphs)
        return refuse(chars_line, "a font of %ld glyphs: jfont reads 1 to %d", count, jfont_max_file_glyphs);
    // The builder's room is for count glyphs: no more than could follow.
    const std::size_t rest = std::size_t(r.end - r.at);
    if (std::size_t(count) > rest / least_glyph_bytes)
        return refuse(chars_line, "CHARS %ld: more glyphs than the %lu bytes after it hold", count,
                      static_cast<unsigned long>(rest));
    if (!jfont_begin_file(b, int(count), int(ascent), int(descent)))
        return refused_at(0);

    long seen = 0;
    while (r.next_keyword(line, key)) {
        if (key.is("ENDFONT"))
            return true;
        if (!key.is("STARTCHAR"))
            continue; // nothing else is the reader's between glyphs
        if (++seen > count)
            return refuse(r.number, "more glyphs than CHARS says: %ld", count);
        if (!read_glyph(r, f, b))
            return false;
    }
    return refuse(r.number, "a file that ends before ENDFONT");
}

} // namespace

bool jfont_read_bdf(const std::uint8_t* data, std::size_t size, int pixel_size, jfont_file_builder& b)
{
    if (read_font(data, size, pixel_size, b))
        return true;
    jfont_abandon_file(b);
    return false;
}
