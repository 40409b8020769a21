/* The public header as a C99 program sees it: built with -std=c99 and every
 * warning an error, calling each declaration once so that none can go
 * missing or change its C signature unnoticed. */
#include "jfont.h"

int jfont_header_check(SDL_Surface *dst);

int jfont_header_check(SDL_Surface *dst)
{
    char text[32];
    int w = 0, h = 0;
    size_t n = sdl_jfont_from_utf8(text, sizeof text, "\xE3\x82\xAC");
    if (sdl_jfont_load("jfont01.bmp") != 0)
        sdl_jfont_init();
    sdl_jfont_size(&w, &h, "%s %d", text, (int)n);
    sdl_jfont_msize(&w, &h, 26, "%s", text);
    if (sdl_jfont_color(255, 255, 0) == 0)
        sdl_jfont_color_reset();
    sdl_jfont_print(dst, 0, 0, "%s", text);
    sdl_jfont_mprint(dst, 0, 8, 26, "%d x %d", w, h);
    sdl_jfont_quit();
    return w + h;
}
