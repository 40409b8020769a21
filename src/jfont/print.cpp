// The two print functions: format into a fixed buffer, then one blit per byte.
#include "jfont.h"
#include "glyph_map.h"
#include "sheet.h"

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int buffer_size = 1024; // the formatted text, terminator included

bool is_sound_mark(unsigned char c) { return c == 0xDE || c == 0xDF; }

// Formats like vsnprintf; output that does not fit is cut at 1023 bytes, and a
// formatting error gives the empty text.
void format_text(char (&buffer)[buffer_size], const char* format, va_list args)
{
    if (!format || std::vsnprintf(buffer, buffer_size, format, args) < 0)
        buffer[0] = '\0';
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

// Draws text from (x, y), starting a new line after every wrap glyphs unless
// the next byte is a sound mark, which stays beside its kana. The pen is
// 64-bit so that no x, y or wrap can overflow it.
void draw_text(SDL_Surface* dst, int x, int y, int wrap, const char* text)
{
    if (!jfont_sheet || !dst)
        return;
    std::int64_t pen_x = x;
    std::int64_t pen_y = y;
    int count = 0;
    for (auto p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        draw_glyph(dst, *p, pen_x, pen_y);
        pen_x += jfont_cell;
        if (++count >= wrap && !is_sound_mark(p[1])) {
            pen_x = x;
            pen_y += jfont_cell;
            count = 0;
        }
    }
}

} // namespace

extern "C" void sdl_jfont_print(SDL_Surface* dst, int x, int y, const char* format, ...)
{
    char text[buffer_size];
    va_list args;
    va_start(args, format);
    format_text(text, format, args);
    va_end(args);
    draw_text(dst, x, y, INT_MAX, text); // no line reaches INT_MAX glyphs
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
