// A box shown a page at a time and typed out a cell at a time, on surfaces,
// and the count of cells that a program's own loop paces itself by: both
// cuts of the one layout of the whole text (call.h), so that no line moves
// as more of it shows.
#include "jfont.h"
#include "call.h"
#include "targets/surface.h"

#include <climits>

extern "C" {

int sdl_jfont_vbox_page_utf8(SDL_Surface* dst, const SDL_Rect* box, int flags, int first_line,
                             int shown, const char* format, va_list args)
{
    if (!box)
        return 0;
    jfont_call call;
    jfont_prepare(call, jfont_encoding::utf8,
                  jfont_page_shape(box->w, box->h, flags, first_line, shown), box->x, box->y,
                  format, args);
    if (dst)
        jfont_draw_on_surface(dst, call.glyphs(), jfont_lib, call.inks);
    return call.extent.lines;
}

int sdl_jfont_vbox_chars_utf8(int width, int flags, int lines, const char* format, va_list args)
{
    if (lines == 0)
        return 0;
    // The first lines lines are placed as a box of that height places them;
    // a count beyond any text's lines places them all.
    const int advance = jfont_advance();
    const int height = lines < 0 || lines > INT_MAX / advance ? 0 : lines * advance;
    jfont_call call;
    jfont_prepare(call, jfont_encoding::utf8,
                  jfont_box_shape(width, height, flags & (JFONT_WRAP_PHRASES | JFONT_MARKUP)), 0, 0,
                  format, args);
    return call.extent.placed;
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
