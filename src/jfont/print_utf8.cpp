// The print and measuring functions of UTF-8 text: format, then lay the
// characters out on lines and draw or measure them, as for byte text.
#include "jfont.h"
#include "draw.h"
#include "format.h"
#include "utf8_text.h"

extern "C" {

// A single line is the wrapped form with the wrap of jfont_one_line, so formatting and drawing are
// written once, in sdl_jfont_vmprint_utf8.
void sdl_jfont_vprint_utf8(SDL_Surface* dst, int x, int y, const char* format, va_list args)
{
    sdl_jfont_vmprint_utf8(dst, x, y, jfont_one_line.wrap, format, args);
}

void sdl_jfont_vmprint_utf8(SDL_Surface* dst, int x, int y, int wrap, const char* format,
                            va_list args)
{
    // Owns the formatted text for the length of the call. The decoder below is a temporary made
    // from it and is gone before it.
    jfont_buffer text;
    jfont_format_utf8(text, format, args);
    jfont_draw(dst, x, y, jfont_utf8_decoder(text), jfont_count_wrap{wrap});
}

// Uses the same jfont_one_line.wrap as sdl_jfont_vprint_utf8, so that the size belongs to the text
// as printed.
void sdl_jfont_vsize_utf8(int* w, int* h, const char* format, va_list args)
{
    sdl_jfont_vmsize_utf8(w, h, jfont_one_line.wrap, format, args);
}

// Formats, decodes and wraps as sdl_jfont_vmprint_utf8 does. The advance is passed in here because
// measuring takes it as an argument, while jfont_draw is not given one.
void sdl_jfont_vmsize_utf8(int* w, int* h, int wrap, const char* format, va_list args)
{
    jfont_buffer text;
    jfont_format_utf8(text, format, args);
    jfont_measure(jfont_utf8_decoder(text), jfont_count_wrap{wrap}, jfont_advance(), w, h);
}

void sdl_jfont_print_utf8(SDL_Surface* dst, int x, int y, const char* format, ...)
{
    va_list args;
    // args is started and ended here, while the va_list form that is called only reads from it.
    va_start(args, format);
    sdl_jfont_vprint_utf8(dst, x, y, format, args);
    va_end(args);
}

void sdl_jfont_mprint_utf8(SDL_Surface* dst, int x, int y, int wrap, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vmprint_utf8(dst, x, y, wrap, format, args);
    va_end(args);
}

void sdl_jfont_size_utf8(int* w, int* h, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vsize_utf8(w, h, format, args);
    va_end(args);
}

void sdl_jfont_msize_utf8(int* w, int* h, int wrap, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vmsize_utf8(w, h, wrap, format, args);
    va_end(args);
}

} // extern "C"
