// The old print, measuring and box functions on surfaces: the old calls'
// bodies (state.h) with the surface target. The variadic functions are
// thin wrappers over their va_list forms.
#include "jfont.h"
#include "compat/state.h"

namespace {

// Formatting, layout and drawing all happen inside jfont_old_print, so a null dst skips the whole
// call: the format is not expanded and args is left unread. The encoding applies to the text after
// formatting, so a string passed for %s must be in the same encoding as the format itself.
void draw(SDL_Surface* dst, jfont_encoding encoding, const jfont_shape& shape, int x, int y,
          const char* format, va_list args)
{
    if (dst)
        jfont_old_print(jfont_surface_target(dst), encoding, shape, x, y, format, args);
}

} // namespace

extern "C" {

// ---- Byte text ----------------------------------------------------------------

void sdl_jfont_vprint(SDL_Surface* dst, int x, int y, const char* format, va_list args)
{
    draw(dst, jfont_encoding::bytes, jfont_line_shape(), x, y, format, args);
}

// Differs from the single-line form only in the shape: wrap goes into jfont_wrap_shape unchecked,
// and x, y and the text travel the same way.
void sdl_jfont_vmprint(SDL_Surface* dst, int x, int y, int wrap, const char* format,
                       va_list args)
{
    draw(dst, jfont_encoding::bytes, jfont_wrap_shape(wrap), x, y, format, args);
}

// Measuring needs no surface: the text is formatted and laid out with the default font and look,
// so the result follows whatever scale is set at the time of the call.
void sdl_jfont_vsize(int* w, int* h, const char* format, va_list args)
{
    jfont_old_size(w, h, jfont_encoding::bytes, jfont_line_shape(), format, args);
}

// To get the size of what sdl_jfont_vmprint draws, pass the same wrap and the same arguments, as
// both build their shape with jfont_wrap_shape.
void sdl_jfont_vmsize(int* w, int* h, int wrap, const char* format, va_list args)
{
    jfont_old_size(w, h, jfont_encoding::bytes, jfont_wrap_shape(wrap), format, args);
}

// ---- UTF-8 text -----------------------------------------------------------------

void sdl_jfont_vprint_utf8(SDL_Surface* dst, int x, int y, const char* format, va_list args)
{
    draw(dst, jfont_encoding::utf8, jfont_line_shape(), x, y, format, args);
}

void sdl_jfont_vmprint_utf8(SDL_Surface* dst, int x, int y, int wrap, const char* format,
                            va_list args)
{
    draw(dst, jfont_encoding::utf8, jfont_wrap_shape(wrap), x, y, format, args);
}

void sdl_jfont_vsize_utf8(int* w, int* h, const char* format, va_list args)
{
    jfont_old_size(w, h, jfont_encoding::utf8, jfont_line_shape(), format, args);
}

void sdl_jfont_vmsize_utf8(int* w, int* h, int wrap, const char* format, va_list args)
{
    jfont_old_size(w, h, jfont_encoding::utf8, jfont_wrap_shape(wrap), format, args);
}

// ---- Boxes ------------------------------------------------------------------------

int sdl_jfont_vbox_utf8(SDL_Surface* dst, const SDL_Rect* box, int flags, const char* format,
                        va_list args)
{
    // A null dst does not end the call, unlike in draw: an empty target takes its place, so the
    // text is still laid out and a result returned. The box's size goes in through the shape and
    // its position through box itself. With a null box there is no size to read, so the line shape
    // fills the argument and jfont_old_box is handed the null.
    return jfont_old_box(dst ? jfont_surface_target(dst) : jfont_target{}, box,
                         box ? jfont_box_shape(box->w, box->h, flags) : jfont_line_shape(), format, args);
}

void sdl_jfont_vbox_size_utf8(int* w, int* h, int width, const char* format, va_list args)
{
    // The height is passed as 0 because only the width is given here. No wrap or markup flags are
    // passed either, so text drawn with JFONT_WRAP_PHRASES or JFONT_MARKUP has to be measured with
    // the flags form below.
    jfont_old_size(w, h, jfont_encoding::utf8, jfont_box_shape(width, 0, JFONT_ALIGN_LEFT), format, args);
}

void sdl_jfont_vbox_size_flags_utf8(int* w, int* h, int width, int flags, const char* format,
                                    va_list args)
{
    // The alignment moves lines, never their breaks, nor the widest line's width.
    jfont_old_size(w, h, jfont_encoding::utf8,
                   jfont_box_shape(width, 0, flags & (JFONT_WRAP_PHRASES | JFONT_MARKUP)), format, args);
}

// ---- The variadic forms --------------------------------------------------------------

void sdl_jfont_print(SDL_Surface* dst, int x, int y, const char* format, ...)
{
    va_list args;
    // va_start must name the last parameter before the dots, so it changes if a parameter is added
    // after format.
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

void sdl_jfont_print_utf8(SDL_Surface* dst, int x, int y, const char* format, ...)
{
    va_list args;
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

int sdl_jfont_box_utf8(SDL_Surface* dst, const SDL_Rect* box, int flags, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is kept in a local so that va_end runs before the return, in the same function as
    // its va_start.
    const int lines = sdl_jfont_vbox_utf8(dst, box, flags, format, args);
    va_end(args);
    return lines;
}

void sdl_jfont_box_size_utf8(int* w, int* h, int width, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vbox_size_utf8(w, h, width, format, args);
    va_end(args);
}

void sdl_jfont_box_size_flags_utf8(int* w, int* h, int width, int flags, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The flags go on whole; the va_list form does the masking, so both forms measure alike.
    sdl_jfont_vbox_size_flags_utf8(w, h, width, flags, format, args);
    va_end(args);
}

} // extern "C"
