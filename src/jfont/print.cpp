// The print, measuring and box functions on surfaces: each formats, decodes
// and lays its text out (call.h), then measures what was laid out or draws
// it on the surface. The variadic functions are thin wrappers over their
// va_list forms.
#include "jfont.h"
#include "call.h"
#include "targets/surface.h"

namespace {

// Does the work of every print form below; the callers differ only in the encoding and the shape
// they pass. The position goes into jfont_prepare, so the glyphs come out already placed and the
// drawing call needs no x or y.
void draw(SDL_Surface* dst, jfont_encoding encoding, const jfont_shape& shape, int x, int y,
          const char* format, va_list args)
{
    // Leaves before anything is formatted, so with a null dst the arguments in args are never
    // read.
    if (!dst)
        return;
    // Holds the glyphs and inks that the drawing below reads, so it has to live until that call
    // returns. Each print starts with a fresh one, and no layout is carried over from the text
    // before.
    jfont_call call;
    jfont_prepare(call, encoding, shape, x, y, format, args);
    jfont_draw_on_surface(dst, call.glyphs(), jfont_lib, call.inks);
}

// The counterpart of draw without a surface: it runs the same jfont_prepare, so a text measured
// with the encoding and shape it is drawn with goes through the same layout. A change to how text
// is prepared belongs there, or sizes and drawings would part.
void measure(int* w, int* h, jfont_encoding encoding, const jfont_shape& shape, const char* format,
             va_list args)
{
    jfont_call call;
    // Laid out from 0, 0, since the caller wants a size and gives no position.
    jfont_prepare(call, encoding, shape, 0, 0, format, args);
    jfont_size_of(call, w, h);
}

} // namespace

extern "C" {

// ---- Byte text ----------------------------------------------------------------

void sdl_jfont_vprint(SDL_Surface* dst, int x, int y, const char* format, va_list args)
{
    draw(dst, jfont_encoding::bytes, jfont_line_shape(), x, y, format, args);
}

// wrap goes to jfont_wrap_shape as it comes; no range is checked here.
void sdl_jfont_vmprint(SDL_Surface* dst, int x, int y, int wrap, const char* format,
                       va_list args)
{
    draw(dst, jfont_encoding::bytes, jfont_wrap_shape(wrap), x, y, format, args);
}

void sdl_jfont_vsize(int* w, int* h, const char* format, va_list args)
{
    measure(w, h, jfont_encoding::bytes, jfont_line_shape(), format, args);
}

// Give it the wrap that sdl_jfont_vmprint will get, since the shape is made from it in the same
// way in both.
void sdl_jfont_vmsize(int* w, int* h, int wrap, const char* format, va_list args)
{
    measure(w, h, jfont_encoding::bytes, jfont_wrap_shape(wrap), format, args);
}

// ---- UTF-8 text -----------------------------------------------------------------

void sdl_jfont_vprint_utf8(SDL_Surface* dst, int x, int y, const char* format, va_list args)
{
    draw(dst, jfont_encoding::utf8, jfont_line_shape(), x, y, format, args);
}

// Differs from sdl_jfont_vmprint in the encoding alone, which decides how the formatted bytes are
// decoded into characters.
void sdl_jfont_vmprint_utf8(SDL_Surface* dst, int x, int y, int wrap, const char* format,
                            va_list args)
{
    draw(dst, jfont_encoding::utf8, jfont_wrap_shape(wrap), x, y, format, args);
}

void sdl_jfont_vsize_utf8(int* w, int* h, const char* format, va_list args)
{
    measure(w, h, jfont_encoding::utf8, jfont_line_shape(), format, args);
}

// Measures what sdl_jfont_vmprint_utf8 draws for the same wrap, format and arguments. The byte
// form decodes the same text differently, so its size is no substitute.
void sdl_jfont_vmsize_utf8(int* w, int* h, int wrap, const char* format, va_list args)
{
    measure(w, h, jfont_encoding::utf8, jfont_wrap_shape(wrap), format, args);
}

// ---- Boxes ------------------------------------------------------------------------

int sdl_jfont_vbox_utf8(SDL_Surface* dst, const SDL_Rect* box, int flags, const char* format,
                        va_list args)
{
    // Without a box there is no width to lay out in, so the answer is 0 lines and args stays
    // unread.
    if (!box)
        return 0;
    jfont_call call;
    // The box is split in two: its w and h shape the lines, its x and y place them.
    jfont_prepare(call, jfont_encoding::utf8, jfont_box_shape(box->w, box->h, flags), box->x,
                  box->y, format, args);
    // A null dst skips the drawing alone, unlike in draw, so a caller can pass null to learn the
    // line count first and draw afterwards.
    if (dst)
        jfont_draw_on_surface(dst, call.glyphs(), jfont_lib, call.inks);
    // The count comes from the layout, so it is the same whether or not anything was drawn.
    return call.extent.lines;
}

// Passes no flag but left alignment. A box drawn with JFONT_WRAP_PHRASES or JFONT_MARKUP is to be
// measured with the flags form below, as those two take part in the layout.
void sdl_jfont_vbox_size_utf8(int* w, int* h, int width, const char* format, va_list args)
{
    measure(w, h, jfont_encoding::utf8, jfont_box_shape(width, 0, JFONT_ALIGN_LEFT), format, args);
}

// Accepts the flags of the box to be drawn as they are: JFONT_MARKUP combined with an alignment
// reaches the shape as JFONT_MARKUP alone.
void sdl_jfont_vbox_size_flags_utf8(int* w, int* h, int width, int flags, const char* format,
                                    va_list args)
{
    // The alignment moves lines, never their breaks, nor the widest line's width.
    measure(w, h, jfont_encoding::utf8,
            jfont_box_shape(width, 0, flags & (JFONT_WRAP_PHRASES | JFONT_MARKUP)),
            format, args);
}

// ---- The variadic forms --------------------------------------------------------------

void sdl_jfont_print(SDL_Surface* dst, int x, int y, const char* format, ...)
{
    // The same four steps recur in each variadic form. va_start has to name the last parameter
    // before the dots, and va_end has to run in this same function.
    va_list args;
    va_start(args, format);
    sdl_jfont_vprint(dst, x, y, format, args);
    va_end(args);
}

void sdl_jfont_mprint(SDL_Surface* dst, int x, int y, int wrap, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // After this call args may be partly read, so it can't be used for a second pass; all that is
    // left to do with it is va_end.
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
    // Kept in a variable so that va_end runs before the return.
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
    sdl_jfont_vbox_size_flags_utf8(w, h, width, flags, format, args);
    va_end(args);
}

} // extern "C"
