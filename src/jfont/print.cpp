// The print and measuring functions: format into a fixed buffer, then lay the
// bytes out on lines; printing blits one glyph per byte, measuring only keeps
// the extent of what printing would cover.
#include "jfont.h"
#include "glyph_map.h"
#include "sheet.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int buffer_size = 1024; // the formatted text, terminator included
constexpr int one_line = INT_MAX; // a wrap that no 1023-byte text reaches

bool is_sound_mark(unsigned char c) { return c == 0xDE || c == 0xDF; }

// Formats like vsnprintf; output that does not fit is cut at 1023 bytes, and a
// formatting error gives the empty text.
void format_text(char (&buffer)[buffer_size], const char* format, va_list args)
{
    if (!format || std::vsnprintf(buffer, buffer_size, format, args) < 0)
        buffer[0] = '\0';
}

// The one line-breaking rule, shared by drawing and measuring so that they
// cannot disagree: calls place(c, pen x, pen y) for each byte of text from
// (x, y), starting a new line after every wrap glyphs unless the next byte is
// a sound mark, which stays beside its kana. The pen is 64-bit so that no x, y
// or wrap can overflow it. A template, so the drawing loop stays as tight as
// a hand-written one.
template <typename Place>
void lay_out(std::int64_t x, std::int64_t y, int wrap, const char* text, Place&& place)
{
    std::int64_t pen_x = x;
    std::int64_t pen_y = y;
    int count = 0;
    for (auto p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        place(*p, pen_x, pen_y);
        pen_x += jfont_cell;
        if (++count >= wrap && !is_sound_mark(p[1])) {
            pen_x = x;
            pen_y += jfont_cell;
            count = 0;
        }
    }
}

// NOTE: SDL_Rect positions are 16-bit. A pen outside that range would wrap
// around onto the surface (x = 65546 landing at x = 10), so such a glyph is
// skipped: it lies wholly outside any SDL surface anyway.
void draw_glyph(SDL_Surface* dst, unsigned char c, std::int64_t x, std::int64_t y)
{
    if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX)
        return;
    SDL_Rect from{static_cast<Sint16>(jfont_x[c]), static_cast<Sint16>(jfont_y[c]),
                  jfont_cell, jfont_cell};
    SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), jfont_cell, jfont_cell};
    SDL_UpperBlit(jfont_sheet, &from, dst, &to);
}

void draw_text(SDL_Surface* dst, int x, int y, int wrap, const char* text)
{
    if (!jfont_sheet || !dst)
        return;
    lay_out(x, y, wrap, text, [dst](unsigned char c, std::int64_t pen_x, std::int64_t pen_y) {
        draw_glyph(dst, c, pen_x, pen_y);
    });
}

// The box from the origin to the far corner of the last glyph on the
// furthest line; a break after the last glyph moves the pen but covers
// nothing. At most 1023 glyphs of 8 pixels, so both fit an int.
void measure_text(int* w, int* h, int wrap, const char* text)
{
    std::int64_t right = 0, bottom = 0;
    lay_out(0, 0, wrap, text, [&](unsigned char, std::int64_t pen_x, std::int64_t pen_y) {
        right = std::max(right, pen_x + jfont_cell);
        bottom = pen_y + jfont_cell;
    });
    if (w)
        *w = static_cast<int>(right);
    if (h)
        *h = static_cast<int>(bottom);
}

} // namespace

extern "C" void sdl_jfont_print(SDL_Surface* dst, int x, int y, const char* format, ...)
{
    char text[buffer_size];
    va_list args;
    va_start(args, format);
    format_text(text, format, args);
    va_end(args);
    draw_text(dst, x, y, one_line, text);
}

extern "C" void sdl_jfont_mprint(SDL_Surface* dst, int x, int y, int wrap,
                                 const char* format, ...)
{
    char text[buffer_size];
    va_list args;
    va_start(args, format);
    format_text(text, format, args);
    va_end(args);
    draw_text(dst, x, y, wrap, text);
}

extern "C" void sdl_jfont_size(int* w, int* h, const char* format, ...)
{
    char text[buffer_size];
    va_list args;
    va_start(args, format);
    format_text(text, format, args);
    va_end(args);
    measure_text(w, h, one_line, text);
}

extern "C" void sdl_jfont_msize(int* w, int* h, int wrap, const char* format, ...)
{
    char text[buffer_size];
    va_list args;
    va_start(args, format);
    format_text(text, format, args);
    va_end(args);
    measure_text(w, h, wrap, text);
}
