// The print and measuring functions of byte text: format, then lay the bytes
// out on lines and draw or measure them. The variadic functions are thin
// wrappers over their va_list forms.
#include "jfont.h"
#include "draw.h"
#include "format.h"


extern "C" {

void sdl_jfont_vprint(SDL_Surface* dst, int x, int y, const char* format, va_list args)
{
    sdl_jfont_vmprint(dst, x, y, jfont_one_line.wrap, format, args);
}

void sdl_jfont_vmprint(SDL_Surface* dst, int x, int y, int wrap, const char* format,
                       va_list args)
{
    jfont_buffer text;
    jfont_format(text, format, args);
    jfont_draw(dst, x, y, jfont_byte_decoder(text), jfont_count_wrap{wrap});
}

void sdl_jfont_vsize(int* w, int* h, const char* format, va_list args)
{
    sdl_jfont_vmsize(w, h, jfont_one_line.wrap, format, args);
}

void sdl_jfont_vmsize(int* w, int* h, int wrap, const char* format, va_list args)
{
    jfont_buffer text;
    jfont_format(text, format, args);
    jfont_measure(jfont_byte_decoder(text), jfont_count_wrap{wrap}, jfont_advance(), w, h);
}

void sdl_jfont_print(SDL_Surface* dst, int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vprint(dst, x, y, format, args);
    va_end(args);
}

void sdl_jfont_mprint(SDL_Surface* dst, int x, int y, int wrap, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vmprint(dst, x, y, wrap, format, args);
    va_end(args);
}

void sdl_jfont_size(int* w, int* h, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vsize(w, h, format, args);
    va_end(args);
}

void sdl_jfont_msize(int* w, int* h, int wrap, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vmsize(w, h, wrap, format, args);
    va_end(args);
}

} // extern "C"
