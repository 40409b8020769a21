/* jfont: 8 x 8 bitmap text for SDL 1.2, ASCII and half-width katakana.
 *
 * Text is a NUL-terminated string of single-byte codes: ASCII 0x20-0x7E and
 * the JIS X 0201 katakana 0xA1-0xDF (the single-byte kana of Shift_JIS).
 * Every byte is one 8 x 8 glyph and one 8-pixel advance. This header is
 * plain C99 and C++. */
#ifndef JFONT_H
#define JFONT_H

#include <SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__) || defined(__clang__)
#define JFONT_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define JFONT_PRINTF(fmt, args)
#endif

/* Loads the glyph sheet jfont01.bmp from the working directory, with black as
 * its transparent colour. A missing or unreadable sheet leaves the font
 * without glyphs: every print then draws nothing. */
void sdl_jfont_init(void);

/* Loads the glyph sheet from the BMP file at path in place of the current
 * one. Returns 0, or -1 when the file cannot be read as a sheet; the font
 * then has no glyphs. */
int sdl_jfont_load(const char *path);

/* Frees the glyph sheet; printing draws nothing until the next init. */
void sdl_jfont_quit(void);

/* Draws the printf-style text on one line with its top-left corner at (x, y).
 * Glyphs outside dst are clipped; output beyond 1023 bytes is dropped. */
void sdl_jfont_print(SDL_Surface *dst, int x, int y, const char *format, ...)
    JFONT_PRINTF(4, 5);

/* Like sdl_jfont_print, but starts a new line at x, 8 pixels lower, after
 * every wrap glyphs (one when wrap < 1). A voiced or semi-voiced sound mark
 * (0xDE, 0xDF) stays on the line of the kana before it. */
void sdl_jfont_mprint(SDL_Surface *dst, int x, int y, int wrap,
                      const char *format, ...) JFONT_PRINTF(5, 6);

#ifdef __cplusplus
}
#endif

#endif
