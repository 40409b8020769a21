/* The renderer's declarations as a C99 program sees them, as header_check.c
 * checks the rest: built only against SDL2 and SDL3, which declare them. */
#include "jfont.h"

int jfont_header_check_render(SDL_Renderer *r);

static void status_line(SDL_Renderer *r, const char *format, ...) JFONT_PRINTF(2, 3);

static void status_line(SDL_Renderer *r, const char *format, ...)
{
    va_list args;
    /* The list is restarted for each of the six calls, since the one before has consumed it. */
    va_start(args, format);
    sdl_jfont_render_vprint(r, 0, 232, format, args);
    va_end(args);
    va_start(args, format);
    sdl_jfont_render_vmprint(r, 0, 224, 26, format, args);
    va_end(args);
    va_start(args, format);
    /* The four print calls use rows 232, 224, 216 and 208, one 8-pixel cell apart, so single lines
       do not overlap. */
    sdl_jfont_render_vprint_utf8(r, 0, 216, format, args);
    va_end(args);
    va_start(args, format);
    sdl_jfont_render_vmprint_utf8(r, 0, 208, 26, format, args);
    va_end(args);
    va_start(args, format);
    (void)sdl_jfont_render_vbox_utf8(r, NULL, JFONT_ALIGN_LEFT, format, args);
    va_end(args);
    va_start(args, format);
    (void)sdl_jfont_render_vbox_page_utf8(r, NULL, JFONT_MARKUP, 1, 2, format, args);
    va_end(args);
}

int jfont_header_check_render(SDL_Renderer *r)
{
    sdl_jfont_render_print(r, 0, 0, "%d", 1);
    sdl_jfont_render_mprint(r, 0, 8, 26, "%d", 2);
    sdl_jfont_render_print_utf8(r, 0, 16, "%s", "\xE6\xBC\xA2");
    sdl_jfont_render_mprint_utf8(r, 0, 24, 26, "%s", "\xE6\xBC\xA2");
    /* The members are x, y, w and h: the box starts at y 32, just below the 8-pixel row printed at
       24, and is 120 wide with a height of 0. */
    const SDL_Rect box = {0, 32, 120, 0};
    int lines;
    status_line(r, "%s", "A");
    lines = sdl_jfont_render_box_utf8(r, &box, JFONT_ALIGN_CENTER, "%s", "\xE6\xBC\xA2");
    /* printf formatting leaves braces alone, so the markup reader receives both of them followed
       by the character. */
    lines += sdl_jfont_render_box_page_utf8(r, &box, JFONT_MARKUP, 0, 1, "{{%s", "\xE6\xBC\xA2");
    {
        sdl_jfont_font *font = sdl_jfont_open_sheets("jfont01.bmp", "jfont02.bmp");
        sdl_jfont_extent extent;
        sdl_jfont_box at = {0};
        /* Everything else in the box stays zero, its width and height included. */
        at.y = 40;
        lines += sdl_jfont_render(r, font, NULL, &at, "\xE6\xBC\xA2", &extent);
        sdl_jfont_close(font);
    }
    /* This comes after the last drawing call on r. */
    sdl_jfont_render_release(r);
    return lines;
}
