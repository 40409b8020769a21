/* The public header as a C99 program sees it: built with -std=c99 and every
 * warning an error, calling each declaration once so that none can go
 * missing or change its C signature unnoticed. */
#include "jfont.h"

#if JFONT_MAJOR_VERSION != JFONT_CMAKE_MAJOR || JFONT_MINOR_VERSION != JFONT_CMAKE_MINOR || \
    JFONT_PATCH_VERSION != JFONT_CMAKE_PATCH
#error "the version in jfont.h is not the project's version"
#endif

/* The function is not static, so it has a prototype ahead of its definition: a missing-prototype
   warning would stop a build that turns warnings into errors. */
int jfont_header_check(SDL_Surface *dst);

/* A printf-like function of a program's own, as the va_list forms allow. */
static void status_line(SDL_Surface *dst, int *w, int *h, const char *format, ...)
    JFONT_PRINTF(4, 5);

/* GCC accepts a format attribute on a declaration but not after the declarator of a definition,
   hence the separate prototype. Its numbers count parameters from 1: format is the fourth and the
   variable arguments begin at the fifth. */
static void status_line(SDL_Surface *dst, int *w, int *h, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vsize(w, h, format, args);
    va_end(args);
    /* A va_list that a callee has read from is indeterminate afterwards, so each call gets its own
       va_start and va_end pair. Reusing args without them would be undefined behaviour. */
    va_start(args, format);
    sdl_jfont_vmsize(w, h, 26, format, args);
    va_end(args);
    va_start(args, format);
    sdl_jfont_vprint(dst, 0, 232, format, args);
    va_end(args);
    va_start(args, format);
    sdl_jfont_vmprint(dst, 0, 224, 26, format, args);
    va_end(args);
    va_start(args, format);
    sdl_jfont_vsize_utf8(w, h, format, args);
    va_end(args);
    va_start(args, format);
    sdl_jfont_vmsize_utf8(w, h, 26, format, args);
    va_end(args);
    va_start(args, format);
    sdl_jfont_vprint_utf8(dst, 0, 216, format, args);
    va_end(args);
    va_start(args, format);
    sdl_jfont_vmprint_utf8(dst, 0, 208, 26, format, args);
    va_end(args);
}

/* A dialogue line of a program's own, boxed. */
static int say(SDL_Surface *dst, const SDL_Rect *box, int *w, int *h, const char *format, ...)
    JFONT_PRINTF(5, 6);

static int say(SDL_Surface *dst, const SDL_Rect *box, int *w, int *h, const char *format, ...)
{
    int lines;
    va_list args;
    va_start(args, format);
    /* Only the width goes in, because it decides where lines break; the height comes back through
       h. */
    sdl_jfont_vbox_size_utf8(w, h, box->w, format, args);
    va_end(args);
    va_start(args, format);
    lines = sdl_jfont_vbox_utf8(dst, box, JFONT_ALIGN_RIGHT, format, args);
    va_end(args);
    va_start(args, format);
    /* From here on the sum mixes the results of different calls, so the value returned is not the
       number of lines in the box. */
    lines += sdl_jfont_vbox_chars_utf8(box->w, JFONT_MARKUP, 2, format, args);
    va_end(args);
    va_start(args, format);
    lines += sdl_jfont_vbox_page_utf8(dst, box, JFONT_ALIGN_LEFT | JFONT_MARKUP, 1, 3, format, args);
    va_end(args);
    return lines;
}

/* The core API: two fonts, a style and a box, every call once. */
static int core(SDL_Surface *dst)
{
    char text[64];
    sdl_jfont_metrics metrics;
    sdl_jfont_extent extent;
    /* Members not assigned below stay zero. Setting only color.r to 255, for instance, leaves
       green and blue at 0, which is pure red. */
    sdl_jfont_style style = {0};
    sdl_jfont_box box = {0};
    int status = 0;
    sdl_jfont_font *small = sdl_jfont_open_sheets("jfont01.bmp", NULL);
    sdl_jfont_font *both = sdl_jfont_open_sheets("jfont01.bmp", "jfont02.bmp");
#if JFONT_VERSION_ATLEAST(1, 2, 0)
    /* The comparison adds 1 when the library linked in is at least as new as the header, and 0
       otherwise. */
    status += sdl_jfont_version() >= JFONT_VERSION;
#endif
    style.scale = 2;
    style.effect = JFONT_EFFECT_OUTLINE;
    style.color.r = 255;
    style.flags = JFONT_ALIGN_CENTER | JFONT_WRAP_PHRASES | JFONT_MARKUP;
    style.line_spacing = 2;
    box.x = 8, box.y = 8, box.w = 160, box.h = 48;
    box.typing = 1, box.shown = 3;
    status += sdl_jfont_font_metrics(small, &metrics);
    status += sdl_jfont_draw(dst, small, NULL, NULL, "SCORE", NULL);
    status += sdl_jfont_draw(dst, both, &style, &box, sdl_jfont_format(text, sizeof text, "%d %s", 7, "\xE6\xBC\xA2"),
                             &extent);
    /* This has to follow the draw above, whose nested sdl_jfont_format call fills text: "7 ",
       three UTF-8 bytes and the terminator, 6 of the 64 bytes. Before that the array is
       uninitialised. */
    status += sdl_jfont_measure(both, &style, &box, text, &extent);
    sdl_jfont_close(small);
    sdl_jfont_close(both);
    /* Both structs are locals of this function, so they can still be read after the fonts are
       closed. */
    return status + extent.lines + metrics.height;
}

int jfont_header_check(SDL_Surface *dst)
{
    char text[32];
    int w = 0, h = 0;
    size_t n = sdl_jfont_from_utf8(text, sizeof text, "\xE3\x82\xAC");
    if (sdl_jfont_load("jfont01.bmp") != 0)
        sdl_jfont_init();
    /* %d takes an int, and size_t is wider on 64-bit targets, so n is cast here; the %zu further
       down takes it as it is. */
    sdl_jfont_size(&w, &h, "%s %d", text, (int)n);
    sdl_jfont_msize(&w, &h, 26, "%s", text);
    if (sdl_jfont_color(255, 255, 0) == 0)
        sdl_jfont_color_reset();
    sdl_jfont_print(dst, 0, 0, "%s", text);
    /* C99's lengths, which mingw's GCC would take for Microsoft's printf's. */
    sdl_jfont_print(dst, 0, 0, "%zu %lld", n, (long long)w);
    sdl_jfont_mprint(dst, 0, 8, 26, "%d x %d", w, h);
    status_line(dst, &w, &h, "%s", text);
    if (sdl_jfont_load_kanji("jfont02.bmp") == 0) {
        /* w is both an argument and an output. Its value is copied before the call, so the text
           holds the old width even though the call then overwrites w. */
        sdl_jfont_size_utf8(&w, &h, "%s%d", "\xE6\xBC\xA2", w);
        sdl_jfont_msize_utf8(&w, &h, 26, "%s", "\xE6\xBC\xA2");
        sdl_jfont_print_utf8(dst, 0, 16, "%s", "\xE6\xBC\xA2");
        sdl_jfont_mprint_utf8(dst, 0, 24, 26, "%d x %d", w, h);
    }
    {
        SDL_Rect box;
        int lines;
        box.x = 8, box.y = 8, box.w = 160, box.h = 48;
        /* The effect is set only if the scale was accepted; if either fails, say() runs instead.
           In the string below, the "!" also ends the escape \x8C, where a letter from A to F would
           be read as a further hex digit. */
        if (sdl_jfont_scale(2) == 0 && sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 0, 0, 0) == 0)
            lines = sdl_jfont_box_utf8(dst, &box, JFONT_ALIGN_CENTER, "%s", "\xE3\x80\x8C!\xE3\x80\x8D");
        else
            lines = say(dst, &box, &w, &h, "%d", (int)n);
        lines += sdl_jfont_box_utf8(NULL, &box, JFONT_ALIGN_LEFT, "%s", text); /* counts only */
        sdl_jfont_box_size_utf8(&w, &h, box.w, "%s", text);
        /* a page typed out, and the characters of its lines */
        lines += sdl_jfont_box_page_utf8(dst, &box, JFONT_WRAP_PHRASES | JFONT_MARKUP, 0, 2,
                                         "{color=#FFD800}%s{/color}", text);
        lines += sdl_jfont_box_chars_utf8(box.w, JFONT_MARKUP, -1, "%s", text);
        sdl_jfont_effect(JFONT_EFFECT_SHADOW, 1, 2, 3);
        sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
        /* With the effect set to none just above, this undoes the settings made for the box, which
           belong to the library and not to a font handle. */
        sdl_jfont_scale(1);
        w += lines;
    }
    sdl_jfont_quit();
    /* core() runs after sdl_jfont_quit, and relies only on fonts that it opens and closes itself. */
    return w + h + core(dst);
}
