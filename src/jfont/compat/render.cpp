// The old renderer functions (SDL2, SDL3): the old calls' bodies
// (state.h) with the renderer target. The variadic functions are thin
// wrappers over their va_list forms.
#include "jfont.h"
#include "compat/state.h"

namespace {

// The surface functions' draw with a renderer in place of the surface. The renderer is tested
// before a target is made from it, and a null one leaves the format unexpanded and args unread.
void draw(SDL_Renderer* r, jfont_encoding encoding, const jfont_shape& shape, int x, int y,
          const char* format, va_list args)
{
    if (r)
        jfont_old_print(jfont_renderer_target(r), encoding, shape, x, y, format, args);
}

} // namespace

extern "C" {

void sdl_jfont_render_vprint(SDL_Renderer* r, int x, int y, const char* format, va_list args)
{
    draw(r, jfont_encoding::bytes, jfont_line_shape(), x, y, format, args);
}

// wrap shapes the layout alone; the renderer plays no part in it, so sdl_jfont_vmsize with the
// same wrap measures this text too.
void sdl_jfont_render_vmprint(SDL_Renderer* r, int x, int y, int wrap, const char* format,
                              va_list args)
{
    draw(r, jfont_encoding::bytes, jfont_wrap_shape(wrap), x, y, format, args);
}

void sdl_jfont_render_vprint_utf8(SDL_Renderer* r, int x, int y, const char* format,
                                  va_list args)
{
    draw(r, jfont_encoding::utf8, jfont_line_shape(), x, y, format, args);
}

void sdl_jfont_render_vmprint_utf8(SDL_Renderer* r, int x, int y, int wrap, const char* format,
                                   va_list args)
{
    draw(r, jfont_encoding::utf8, jfont_wrap_shape(wrap), x, y, format, args);
}

int sdl_jfont_render_vbox_utf8(SDL_Renderer* r, const SDL_Rect* box, int flags,
                               const char* format, va_list args)
{
    // With a null r the empty target keeps the call going, so the text is laid out and the result
    // returned though nothing is drawn. box is tested before its width and height are read.
    return jfont_old_box(r ? jfont_renderer_target(r) : jfont_target{}, box,
                         box ? jfont_box_shape(box->w, box->h, flags) : jfont_line_shape(), format, args);
}

// Differs from the plain box call only in the shape, which also carries first_line and shown. They
// reach jfont_old_box by no other way, so with a null box, where the line shape stands in, both
// are dropped.
int sdl_jfont_render_vbox_page_utf8(SDL_Renderer* r, const SDL_Rect* box, int flags,
                                    int first_line, int shown, const char* format, va_list args)
{
    return jfont_old_box(r ? jfont_renderer_target(r) : jfont_target{}, box,
                         box ? jfont_page_shape(box->w, box->h, flags, first_line, shown) : jfont_line_shape(),
                         format, args);
}

void sdl_jfont_render_print(SDL_Renderer* r, int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The callee may consume args, so after this call the list is only fit for va_end; a second
    // pass over the arguments would need its own va_start or a va_copy.
    sdl_jfont_render_vprint(r, x, y, format, args);
    va_end(args);
}

void sdl_jfont_render_mprint(SDL_Renderer* r, int x, int y, int wrap, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_render_vmprint(r, x, y, wrap, format, args);
    va_end(args);
}

void sdl_jfont_render_print_utf8(SDL_Renderer* r, int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_render_vprint_utf8(r, x, y, format, args);
    va_end(args);
}

void sdl_jfont_render_mprint_utf8(SDL_Renderer* r, int x, int y, int wrap, const char* format,
                                  ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_render_vmprint_utf8(r, x, y, wrap, format, args);
    va_end(args);
}

int sdl_jfont_render_box_utf8(SDL_Renderer* r, const SDL_Rect* box, int flags,
                              const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The count is held until va_end has run, then returned unchanged.
    const int lines = sdl_jfont_render_vbox_utf8(r, box, flags, format, args);
    va_end(args);
    return lines;
}

int sdl_jfont_render_box_page_utf8(SDL_Renderer* r, const SDL_Rect* box, int flags,
                                   int first_line, int shown, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // first_line and shown are both plain ints side by side, so swapping them would still compile;
    // keep the order of the va_list form.
    const int lines = sdl_jfont_render_vbox_page_utf8(r, box, flags, first_line, shown, format, args);
    va_end(args);
    return lines;
}

} // extern "C"
