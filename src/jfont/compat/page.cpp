// A box shown a page at a time and typed out a cell at a time, on surfaces,
// and the count of cells that a program's own loop paces itself by: both
// cuts of the one layout of the whole text, so that no line moves as more
// of it shows.
#include "jfont.h"
#include "compat/state.h"

extern "C" {

int sdl_jfont_vbox_page_utf8(SDL_Surface* dst, const SDL_Rect* box, int flags, int first_line,
                             int shown, const char* format, va_list args)
{
    return jfont_old_box(dst ? jfont_surface_target(dst) : jfont_target{}, box,
                         box ? jfont_page_shape(box->w, box->h, flags, first_line, shown) : jfont_line_shape(),
                         format, args);
}

int sdl_jfont_vbox_chars_utf8(int width, int flags, int lines, const char* format, va_list args)
{
    return jfont_old_chars(width, flags, lines, format, args);
}

int sdl_jfont_box_page_utf8(SDL_Surface* dst, const SDL_Rect* box, int flags, int first_line,
                            int shown, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int lines = sdl_jfont_vbox_page_utf8(dst, box, flags, first_line, shown, format, args);
    va_end(args);
    return lines;
}

int sdl_jfont_box_chars_utf8(int width, int flags, int lines, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int chars = sdl_jfont_vbox_chars_utf8(width, flags, lines, format, args);
    va_end(args);
    return chars;
}

} // extern "C"
