// The new API's calls on surfaces and for measuring, its formatting and
// the version query: each a thin layer over the one body (call.h).
#include "api/call.h"

#include <cstdio>

extern "C" {

int sdl_jfont_draw(SDL_Surface* dst, sdl_jfont_font* font, const sdl_jfont_style* style,
                   const sdl_jfont_box* box, const char* text, sdl_jfont_extent* extent)
{
    // jfont_call_text checks the font and the text but not what the target draws on, so a null
    // surface must be refused here.
    if (!dst) {
        SDL_SetError("no surface to draw on");
        return -1;
    }
    return jfont_call_text(jfont_surface_target(dst), font, style, box, text, extent);
}

int sdl_jfont_measure(sdl_jfont_font* font, const sdl_jfont_style* style, const sdl_jfont_box* box,
                      const char* text, sdl_jfont_extent* extent)
{
    if (!extent) {
        SDL_SetError("nowhere to put the extent");
        return -1;
    }
    // The empty target has no draw function, so jfont_run_call stops after layout and the extent
    // is the only result.
    return jfont_call_text({}, font, style, box, text, extent);
}

char* sdl_jfont_vformat(char* buffer, size_t size, const char* format, va_list args)
{
    if (!buffer || size == 0)
        return buffer;
    // A null format counts as a failed conversion and leaves an empty string. The length excludes
    // the terminator: with size 8, a length of 8 is already truncated, perhaps inside a UTF-8
    // sequence.
    const int length = format ? std::vsnprintf(buffer, size, format, args) : -1;
    if (length < 0)
        buffer[0] = '\0';
    else if (std::size_t(length) >= size)
        jfont_cut_utf8(buffer, size);
    return buffer;
}

char* sdl_jfont_format(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vformat(buffer, size, format, args);
    va_end(args);
    return buffer;
}

int sdl_jfont_version(void) { return JFONT_VERSION; }

} // extern "C"
