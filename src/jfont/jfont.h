/* jfont: Japanese bitmap text for SDL 1.2, SDL2 and SDL3: ASCII, half-width
 * katakana and Japanese as it is written, kanji included, from 8 x 8 glyph
 * sheets; lines, boxes that break lines as Japanese is set, pages typed out,
 * colour markup, scale, shadow and outline, on surfaces and through
 * renderers. This header is plain C99 and C++; the library needs no C++
 * runtime, so C programs link it with the C compiler.
 *
 * The core API is a few calls over values: a font (sdl_jfont_font, opened
 * from its sheets), a style (sdl_jfont_style: scale, effect, colours,
 * flags, line spacing) and a box (sdl_jfont_box: where, how wide and high,
 * which page, how much typed out). sdl_jfont_draw draws UTF-8 text on a
 * surface, sdl_jfont_render through a renderer (SDL2, SDL3), and
 * sdl_jfont_measure lays it out only; sdl_jfont_format formats text for
 * them. Each returns 0, or -1 with SDL_GetError() saying why.
 *
 * Threads: a font may be used by one thread at a time, and so may a
 * surface; different fonts drawing on different surfaces from different
 * threads at once are safe, and so are opening and closing fonts from any
 * thread. A renderer is used from the thread that made it, as SDL asks
 * (sdl_jfont_render and sdl_jfont_render_release with it, from that
 * thread); renderers of different threads may be drawn through at once,
 * each with fonts that its thread alone uses then. The compatibility layer
 * below (the functions of jfont 1.1 and before) shares one default font
 * and style among all its calls: call it from one thread at a time.
 *
 * The same header serves the library built against SDL 1.2 (the package
 * jfont), against SDL2 (jfont-sdl2, built with -DJFONT_SDL=2) and against
 * SDL3 (jfont-sdl3, -DJFONT_SDL=3), whose functions draw on their SDL's
 * surfaces exactly what they draw on SDL 1.2's, pixel for pixel; the SDL2
 * and SDL3 builds add the renderer functions. Compiling against another
 * SDL than the package's is an error (jfont_build.h, installed beside this
 * header, names it). An SDL3 program passes SDL3's own types: its
 * SDL_Surface, its SDL_Rect (of int, as SDL2's) and its SDL_Renderer; the
 * functions here return 0 or -1, whatever SDL3's calls return. Where SDL2
 * and SDL3 differ from SDL 1.2:
 * - Sheets are read by SDL2's BMP loader, which SDL 1.2's compatibility
 *   layer uses as well: files of 1 to 8 bits come as 8-bit sheets with as
 *   many palette entries as the file says it uses (2 in the shipped sheets),
 *   or 256; 32-bit files with an alpha mask keep their alpha, and their
 *   partly transparent pixels blend.
 * - SDL2 reads the last byte of an SDL_Color as alpha: sdl_jfont_color
 *   writes its colour opaque, as the loader writes a sheet's own.
 * - SDL2 makes surfaces of 1 and 4 bits a pixel, which SDL 1.2 does not:
 *   they get nothing drawn, as SDL2's blitter has no blit to them. 8-bit
 *   surfaces are drawn on as on SDL 1.2 (each colour as the nearest of
 *   their palette; nothing from a true-colour sheet of 24 or 32 bits).
 * - A glyph placed beyond +-32767, which SDL 1.2's SDL_Rect cannot hold, is
 *   not drawn on SDL2 or SDL3 either, by blit or by renderer, at any scale
 *   and with any effect.
 * - SDL3 reads BMPs of 1, 2 and 4 bits as they are; the library widens them
 *   to 8 bits, palette kept, so they draw as on the others. SDL3's loader
 *   refuses a BMP whose last row lacks its padding, which SDL2's reads.
 *   SDL3's blitter draws a true-colour sheet on an 8-bit surface (each
 *   colour as the nearest of its palette), where SDL 1.2's and SDL2's draw
 *   nothing. */
#ifndef JFONT_H
#define JFONT_H

#include <stdarg.h>
#include <stddef.h>

/* JFONT_SDL_MAJOR: the SDL that this build of the library is for. */
#include "jfont_build.h"

/* The SDL of the package, unless the program included one first. */
#if !defined(SDL_MAJOR_VERSION)
#if JFONT_SDL_MAJOR == 3
#include <SDL3/SDL.h>
#else
#include <SDL.h>
#endif
#endif

/* One header, three ABIs: a program built against another SDL than the
 * library would pass it surfaces and rectangles of another layout. */
#if JFONT_SDL_MAJOR == 1 && SDL_MAJOR_VERSION != 1
#error "jfont: this is the SDL 1.2 build (package jfont): include SDL 1.2's SDL.h, or use jfont-sdl2 or jfont-sdl3"
#elif JFONT_SDL_MAJOR == 2 && SDL_MAJOR_VERSION != 2
#error "jfont: this is the SDL2 build (package jfont-sdl2): include SDL2's SDL.h, or use jfont or jfont-sdl3"
#elif JFONT_SDL_MAJOR == 3 && SDL_MAJOR_VERSION != 3
#error "jfont: this is the SDL3 build (package jfont-sdl3): include <SDL3/SDL.h>, or use jfont or jfont-sdl2"
#endif

/* The library's version; the shared library's SONAME carries the major.
 * The structs below may gain fields at their end in a later minor version:
 * set them up zeroed ({0}) and by field name. */
#define JFONT_MAJOR_VERSION 1
#define JFONT_MINOR_VERSION 2
#define JFONT_PATCH_VERSION 0

#define JFONT_VERSIONNUM(major, minor, patch) ((major) * 1000000 + (minor) * 1000 + (patch))
#define JFONT_VERSION JFONT_VERSIONNUM(JFONT_MAJOR_VERSION, JFONT_MINOR_VERSION, JFONT_PATCH_VERSION)
/* Whether this header is of version X.Y.Z or later. */
#define JFONT_VERSION_ATLEAST(X, Y, Z) (JFONT_VERSION >= JFONT_VERSIONNUM(X, Y, Z))

#ifdef __cplusplus
extern "C" {
#endif

/* JFONT_API marks what a shared build exports; nothing else is visible. */
#if defined(_WIN32) && defined(JFONT_SHARED)
#ifdef JFONT_BUILDING
#define JFONT_API __declspec(dllexport)
#else
#define JFONT_API __declspec(dllimport)
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define JFONT_API __attribute__((visibility("default")))
#else
#define JFONT_API
#endif

/* NOTE: under mingw, GCC's printf checks Microsoft's rules (no %zu, %lld
   warned of), but the library formats with mingw's C99 vsnprintf. */
#if defined(__MINGW32__) && !defined(__clang__)
#define JFONT_PRINTF(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#elif defined(__GNUC__) || defined(__clang__)
#define JFONT_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define JFONT_PRINTF(fmt, args)
#endif

/* ---- Version ----------------------------------------------------------- */

/* The version of the library that the program runs with, as JFONT_VERSION
 * gives it (major * 1000000 + minor * 1000 + patch), which may be later than
 * the header's it was built with. Any thread. */
JFONT_API int sdl_jfont_version(void);

/* ---- Fonts -------------------------------------------------------------- */

/* A font: its glyphs, and everything made of them to draw them (scaled
 * cells, masks, textures on each renderer). Opened fonts are independent
 * of each other and of the compatibility layer's default font. */
typedef struct sdl_jfont_font sdl_jfont_font;

/* Opens a font from its two glyph sheets, BMP files as sdl_jfont_load and
 * sdl_jfont_load_kanji describe them: byte_sheet of ASCII and half-width
 * katakana, kanji_sheet of every other character. Either may be NULL (its
 * characters then draw nothing, or as the byte sheet's replacement), not
 * both. Returns the font, or NULL with SDL_GetError() naming the file and
 * why: no such file, not a regular file, not a BMP, a BMP that ends before
 * its pixels or that SDL cannot read (an unsupported depth, say), a
 * full-width sheet smaller than 752 x 752, or out of memory. A font keeps
 * about 220 KiB of its own beside the sheets' surfaces. Any thread. */
JFONT_API sdl_jfont_font *sdl_jfont_open_sheets(const char *byte_sheet, const char *kanji_sheet);

/* Opens a font from a font file: BDF, PCF or gzip-compressed PCF
 * (.pcf.gz) by the library's own readers; in a library built with FreeType
 * (JFONT_HAS_FREETYPE, jfont_build.h), also any file FreeType opens (pixel
 * TTF and OTF fonts, OTB), set at pixel_size pixels to the em in monochrome,
 * hinted by the font's own instructions alone, never FreeType's auto-hinter
 * (which moves a pixel font's stems), whichever FreeType would choose.
 * A bitmap font has a size of its own: pixel_size 0 takes it (the first of
 * a file of several), and another is refused unless the file has it.
 * The file's encoding may be ISO 10646 (Unicode), JIS X 0208, JIS X 0201,
 * either plane of JIS X 0213 or ISO 8859-1; each character is found by its
 * Unicode code point. A TrueType font at 16 px takes about half a second
 * to open (each glyph is hinted and set once, at opening). Glyphs may
 * be 32 x 32 pixels at most, a file at most 65,535 glyphs and 64 MiB (and
 * as much inflated). A font keeps its glyphs' bitmaps packed, a bit a pixel,
 * with a few bytes for each glyph and each block of 256 characters it has
 * (Shinonome's 16 px kanji: 350 KiB); blitting it onto a surface that is
 * not written directly adds a few bytes a glyph, at its first blit.
 * Returns the font, or NULL with SDL_GetError() naming the file and why: no
 * such file, a format the library cannot read, a file cut short, a count or
 * size beyond those limits, tables that overlap, a bitmap outside its
 * bounds, or out of memory. Any thread. */
JFONT_API sdl_jfont_font *sdl_jfont_open(const char *path, int pixel_size);

/* Adds the font file at path to a font that sdl_jfont_open opened, as
 * sdl_jfont_open reads it: a character is drawn by the first of the font's
 * files that has it, as a JIS X 0201 file beside a JIS X 0208 one. All
 * files of a font share a baseline: the font's ascent is its tallest
 * file's, its descent its deepest. A font holds at most 8 files. Returns 0,
 * or -1 with SDL_GetError() saying why, the font as it was. Not while the
 * font draws in another thread. */
JFONT_API int sdl_jfont_add(sdl_jfont_font *font, const char *path, int pixel_size);

/* Closes the font: frees its sheets and everything made of them, its
 * textures on every renderer included (through SDL2, on renderers not yet
 * destroyed: see sdl_jfont_render_release). NULL is fine. Not while the
 * font draws in another thread. */
JFONT_API void sdl_jfont_close(sdl_jfont_font *font);

/* A font's cells, in pixels at scale 1: a half-width cell's advance (of
 * 'A', or of the first of '0', half-width katakana A and the space that the
 * font has), a full-width cell's (of hiragana A, or of the first of
 * ideograph one and the ideographic space the font has, or twice the
 * half-width), a line's height, its ascent above the baseline and its
 * descent below it. The sheets' are 8, 8, 8, 8 and 0. */
typedef struct sdl_jfont_metrics {
    int half_width;
    int full_width;
    int height;
    int ascent;
    int descent;
} sdl_jfont_metrics;

/* Stores the font's metrics; returns 0, or -1 for a NULL font or metrics. */
JFONT_API int sdl_jfont_font_metrics(const sdl_jfont_font *font, sdl_jfont_metrics *metrics);

/* ---- Styles and boxes --------------------------------------------------- */

/* Kinds of effect (a style's effect, and sdl_jfont_effect's kind): none; a
 * shadow, the glyph one scaled pixel right and down; an outline, every
 * pixel next to the glyph's ink (its eight neighbours). A call draws all its
 * effects first and then all its glyphs, so that no effect covers a glyph's
 * ink; the effect may reach one scaled pixel beyond the measured box. */
enum { JFONT_EFFECT_NONE, JFONT_EFFECT_SHADOW, JFONT_EFFECT_OUTLINE };

/* A style's flags, and the box functions': where each line sits within the
 * box's width (left for any value but these three), OR-ed with either or
 * both of these (one enum, so that C++ may OR them without a warning).
 *
 * JFONT_WRAP_PHRASES: lines break between phrases where they may. A line
 * then breaks at its last phrase boundary where a line may break, when that
 * leaves at most 2 cells more empty than breaking as late as it may;
 * otherwise as late as it may. Kinsoku holds as ever. The boundaries are
 * BudouX's (its Japanese model, Apache-2.0), worked out by the library from
 * a table of 17,024 bytes built into it.
 *
 * JFONT_MARKUP: the text's colour markup is read. {color=#RRGGBB} (six hex
 * digits, either case) draws what follows in that colour, up to its
 * {/color}, which gives back the colour before it; colours nest 4 deep, and
 * one call names at most 15 different colours. {{ draws one {. A tag takes
 * no cell: it is not counted, measured or drawn, and no line breaks inside
 * it; a colour left open runs to the end of the text. Markup that is not
 * one of these, an unknown tag, a bad colour, a brace that is never closed,
 * a fifth colour open at once, a 16th colour, or a {/color} with no colour
 * open, is text and draws as it is written. Braces in formatted arguments
 * are read as markup too: double them. Colour is drawn as a style's colour
 * is, so each glyph stays one blit; outside the tags, text has the style's
 * colour. A true-colour sheet (24 or 32 bits) takes no colour: on it the
 * markup is read and skipped, and its text keeps its own colours. Effects
 * keep the effect's colour. Without the flag, braces are text. */
enum {
    JFONT_ALIGN_LEFT,
    JFONT_ALIGN_CENTER,
    JFONT_ALIGN_RIGHT,
    JFONT_WRAP_PHRASES = 0x100,
    JFONT_MARKUP = 0x200
};

/* How text looks. Zeroed, it draws as the compatibility layer draws by
 * default: scale 1, no effect, the sheets' own colours, lines aligned left,
 * no markup, no space between lines. A NULL style is the same. */
typedef struct sdl_jfont_style {
    int scale;              /* 1 to 8 (0 reads as 1): every font pixel a scale x scale square,
                               cells, advances and lines scale times as large */
    int effect;             /* JFONT_EFFECT_NONE, _SHADOW or _OUTLINE */
    SDL_Color color;        /* the glyphs' colour; with alpha 0 (as zeroed; SDL 1.2 calls the
                               byte unused) the sheets' own, or a font file's white. Any other
                               alpha draws (r, g, b) opaque. Of sheets, only a palettised one
                               takes a colour: it is given to every palette entry but the
                               transparent one */
    SDL_Color effect_color; /* the effect's colour (its alpha is not read) */
    int flags;              /* an alignment, OR-ed with JFONT_WRAP_PHRASES and JFONT_MARKUP */
    int line_spacing;       /* pixels between lines beyond a line's height, 0 to 32767 */
} sdl_jfont_style;

/* Where text goes, and which part of it shows. Zeroed but for x and y, it
 * is a point: one line from (x, y), broken only at line feeds. A NULL box
 * is the point (0, 0). */
typedef struct sdl_jfont_box {
    int x, y;       /* the top-left corner of the first line drawn */
    int w;          /* lines break to fit w pixels as Japanese is set (sdl_jfont_box_utf8 says
                       how), and are aligned within w; 0: only at line feeds, aligned left */
    int h;          /* of the lines, those that fit wholly in h pixels are drawn; 0: all */
    int first_line; /* the page: its first line, counted from 0 (below 0 reads as 0); the lines
                       before it are laid out but not drawn */
    int typing;     /* nonzero: typed out, only the first shown cells of the whole text are
                       drawn (those of lines before first_line counted too), every line
                       keeping its place */
    int shown;      /* with typing, the cells shown; below 0 reads as 0 */
} sdl_jfont_box;

/* What a text takes, as laid out in a box with a style. A cell is a drawn
 * character, as sdl_jfont_box_chars_utf8 counts them. */
typedef struct sdl_jfont_extent {
    int w, h;       /* the size in pixels of the whole text's lines: the widest (the spaces at
                       its break not counted), and their height with the spacing between them */
    int lines;      /* the lines of the whole text, those not on the page included */
    int cells;      /* the cells of the whole text */
    int page_lines; /* the lines of the page: from first_line on, those that fit in h */
    int page_start; /* the cells of the lines before the page: where its typing starts */
    int page_cells; /* the cells of the page, shown or not */
} sdl_jfont_extent;

/* ---- Drawing and measuring ---------------------------------------------- */

/* Draws the UTF-8 text on dst with the font, in the style (NULL: the
 * default) and the box (NULL: at (0, 0)), and stores in *extent, when
 * extent is not NULL, what sdl_jfont_measure stores. Every character is one
 * cell, as wide as its glyph's advance (8 pixels in the sheets; in a font
 * file, the file's); lines are the font's height apart, and a glyph sits
 * on the baseline where its file puts it. A character the font lacks and
 * each maximal subpart of malformed UTF-8 draw the replacement: the
 * full-width sheet's geta mark U+3013, or the byte sheet's '?' without that
 * sheet; in a font of files, the first of U+3013, U+FFFD, '?' and the space
 * that one of its files has. Where a file lacks a character of Windows'
 * code page 932 (FULLWIDTH TILDE U+FF5E, say) it draws JIS's (WAVE DASH
 * U+301C), and the other way round; and a JIS X 0201 file draws its yen
 * sign and overline for the backslash and tilde that it lacks. A kana
 * followed by a combining sound mark that the font has as one character
 * draws that character.
 * Text beyond 4095 bytes is dropped, and a character that the cut would
 * halve with it. Glyphs outside dst are clipped; on a software dst of 8
 * bits with a palette or of 16, 24 or 32, a font file's glyphs, and those
 * of a sheet whose ink is one colour (as the shipped sheets' is), are
 * written straight into its pixels, the very pixels SDL's blit would draw;
 * every other glyph is blitted. Returns 0; or -1, with SDL_GetError()
 * saying why, for a NULL dst, font or text, a style out of range or a box
 * of negative size (nothing drawn), or when SDL could not make a scaled
 * cell or mask (that glyph left undrawn, with its effect). Allocates nothing but the first time a cell is
 * drawn at a scale or with an effect, or blitted in a colour other than
 * its row of cells was first drawn in (a font's file or sheet keeps 16 such
 * rows in a colour at once), and needs up to 120 KiB of stack. */
JFONT_API int sdl_jfont_draw(SDL_Surface *dst, sdl_jfont_font *font, const sdl_jfont_style *style,
                             const sdl_jfont_box *box, const char *text,
                             sdl_jfont_extent *extent);

/* Lays the text out as sdl_jfont_draw would and stores what it takes in
 * *extent, drawing nothing. Returns 0, or -1 as sdl_jfont_draw does for
 * its arguments, and for a NULL extent. */
JFONT_API int sdl_jfont_measure(sdl_jfont_font *font, const sdl_jfont_style *style,
                                const sdl_jfont_box *box, const char *text,
                                sdl_jfont_extent *extent);

/* Formats like snprintf into buffer, of size bytes, and returns buffer: for
 * the text of the calls above. Output that does not fit is cut at size - 1
 * bytes, and so is a character that the cut would halve; a NULL format
 * gives the empty text. Nothing is written when buffer is NULL or size 0. */
JFONT_API char *sdl_jfont_format(char *buffer, size_t size, const char *format, ...)
    JFONT_PRINTF(3, 4);
JFONT_API char *sdl_jfont_vformat(char *buffer, size_t size, const char *format, va_list args)
    JFONT_PRINTF(3, 0);

#if SDL_MAJOR_VERSION >= 2

/* Draws what sdl_jfont_draw draws, through the renderer r, in its
 * coordinates and under its viewport, clip, scale and target, as the
 * renderer functions below draw (one copy, or on a GPU renderer a list of
 * triangles, from textures made on r the first time the font draws
 * there), and returns what it returns; -1 also, with SDL's reason, when SDL
 * refused a texture: the glyphs it would hold are left undrawn, and it is
 * asked for again after 64 more of the font's draws through a renderer.
 * From r's thread. */
JFONT_API int sdl_jfont_render(SDL_Renderer *r, sdl_jfont_font *font, const sdl_jfont_style *style,
                               const sdl_jfont_box *box, const char *text,
                               sdl_jfont_extent *extent);

/* Destroys the textures that every font, the default one included, made on
 * r; drawing on r makes them again. On SDL2, call it before
 * SDL_DestroyRenderer(r), which destroys them too and would leave the fonts
 * holding textures that are gone (or close the fonts, and call
 * sdl_jfont_quit, before it). On SDL3 the library keeps its place on r in
 * r's properties, and SDL_DestroyRenderer(r) lets every font know: its
 * textures go with r, and a renderer made after it draws right, with or
 * without this call. Safe for a renderer no font drew on, and for NULL.
 * From r's thread. */
JFONT_API void sdl_jfont_render_release(SDL_Renderer *r);

#endif

/* ====================================================================== */
/* The compatibility layer: the functions of jfont 1.1 and before, which  */
/* draw with one default font (the sheets that sdl_jfont_init and the     */
/* load functions read) and one default style (what sdl_jfont_scale,      */
/* sdl_jfont_effect and sdl_jfont_color set). They draw exactly what they */
/* always drew. One thread at a time.                                     */
/* ====================================================================== */

/* ---- The glyph sheets --------------------------------------------------- */

/* Loads the glyph sheet jfont01.bmp from the working directory, with black as
 * its transparent colour. A missing or unreadable sheet leaves the font
 * without glyphs: every print then draws nothing. */
JFONT_API void sdl_jfont_init(void);

/* Loads the glyph sheet from the BMP file at path, a file name or a path
 * relative to the working directory, in place of the current one; returns 0,
 * or -1 when the file cannot be read as a sheet, with SDL_GetError() naming
 * it and why (as sdl_jfont_open_sheets does), and the font then has no
 * glyphs until the next successful load.
 *
 * The sheet is 320 x 48 pixels of 8 x 8 cells, 40 to a row: codes 0x20-0x7F
 * fill rows 0-2 and codes 0xA0-0xFF rows 3-5, each in code order; control
 * codes show the cell of 0x20. Any bit depth that SDL_LoadBMP reads will do.
 * Black is transparent, as the sheet's own format holds it, whatever the
 * video mode and whenever the sheet is loaded: in a true-colour sheet black's
 * pixel value, in a palettised sheet palette index 0 (black in the library's
 * own sheet), whatever colour that entry has.
 * Only a regular file is read as a sheet: a path that names a FIFO, a device
 * or a folder fails at once, without waiting. The library's own sheet is
 * installed as share/jfont/jfont01.bmp under the install prefix
 * (`pkg-config --variable=sheet jfont`, or the variable jfont_SHEET after
 * find_package(jfont)). */
JFONT_API int sdl_jfont_load(const char *path);

/* Loads the full-width sheet from the BMP file at path in place of the
 * current one, with black as its transparent colour, checked as
 * sdl_jfont_load checks its sheet; returns 0, or -1 when the file cannot be
 * read as a sheet or is smaller than 752 x 752 (a byte sheet given for it,
 * say), with SDL_GetError() saying why, and UTF-8 text then draws every
 * full-width character as the replacement from the first sheet.
 * sdl_jfont_quit frees it.
 *
 * The sheet is the JIS X 0208 grid: 752 x 752 pixels, 94 x 94 cells of
 * 8 x 8, the character at ku k, ten t in column t - 1 of row k - 1
 * (kanji from row 16 on). The font's characters beyond JIS X 0208 lie
 * where code page 932 puts them: the NEC special characters (circled
 * numbers, Roman numerals, unit symbols) in row 13, U+FFE4, U+FF07 and
 * U+FF02 in the last three cells of row 92. Those that cp932 lacks (yen
 * and broken bar, dashes, box drawing, block elements, card suits, U+32FF)
 * fill row 14 from its first cell, in code point order. The characters
 * that cp932 reads where JIS has others (U+FF5E, U+FF0D, U+2225, U+FFE0,
 * U+FFE1, U+FFE2) and U+2014 draw the cell of their JIS counterparts
 * (U+301C, U+2212, U+2016, U+00A2, U+00A3, U+00AC, U+2015). The library's
 * own sheet, a 1-bit BMP, is installed as share/jfont/jfont02.bmp
 * (`pkg-config --variable=kanji_sheet jfont`, or jfont_KANJI_SHEET after
 * find_package(jfont)). */
JFONT_API int sdl_jfont_load_kanji(const char *path);

/* Frees both glyph sheets and what was cached of them for a scale or an
 * effect; printing draws nothing until the next init or load. Safe to call
 * when no sheet is loaded. The scale and the effect stay as they were set. */
JFONT_API void sdl_jfont_quit(void);

/* ---- Printing ----------------------------------------------------------- */

/* Draws the printf-style text on one line with its top-left corner at (x, y).
 * Glyphs outside dst are clipped; output beyond 1023 bytes is dropped; with
 * no sheet or a NULL dst nothing is drawn. SDL's blitter draws nothing on a
 * locked dst (SDL_LockSurface) either, and nothing from a true-colour sheet
 * of 24 or 32 bits on an 8-bit dst: use a palettised sheet there. On a
 * software dst that needs no lock, of 8 bits with a palette or of 16, 24 or
 * 32, the glyphs of a sheet whose ink is one colour (as the shipped sheets'
 * is) are written straight into its pixels, the very pixels that SDL's blit
 * would draw; every other call is blitted. */
JFONT_API void sdl_jfont_print(SDL_Surface *dst, int x, int y, const char *format, ...)
    JFONT_PRINTF(4, 5);

/* Like sdl_jfont_print, but starts a new line at x, 8 pixels lower, after
 * every wrap glyphs (one when wrap < 1). A voiced or semi-voiced sound mark
 * (0xDE, 0xDF) stays on the line of the kana before it. */
JFONT_API void sdl_jfont_mprint(SDL_Surface *dst, int x, int y, int wrap,
                                const char *format, ...) JFONT_PRINTF(5, 6);

/* ---- Measuring ---------------------------------------------------------- */

/* Stores in *w and *h the size in pixels of the box that sdl_jfont_print
 * would cover from (x, y) for the same format and arguments: 8 pixels wide
 * per byte and 8 high, or 0 x 0 for the empty text. Either pointer may be
 * NULL; nothing is drawn, no sheet is needed, and clipping is not counted. */
JFONT_API void sdl_jfont_size(int *w, int *h, const char *format, ...) JFONT_PRINTF(3, 4);

/* Like sdl_jfont_size for sdl_jfont_mprint with the same wrap: the width of
 * the longest line (sound marks kept beyond the wrap column included) and 8
 * pixels of height per line that holds a glyph, so a text that ends exactly
 * at a line's end adds no empty line below. */
JFONT_API void sdl_jfont_msize(int *w, int *h, int wrap, const char *format, ...)
    JFONT_PRINTF(4, 5);

/* ---- The same with a va_list -------------------------------------------- */

/* Each takes the arguments as a va_list, as vprintf does, so that a program
 * can wrap jfont in printf-like functions of its own; args is used up as by
 * vprintf. */
JFONT_API void sdl_jfont_vprint(SDL_Surface *dst, int x, int y, const char *format,
                                va_list args) JFONT_PRINTF(4, 0);
JFONT_API void sdl_jfont_vmprint(SDL_Surface *dst, int x, int y, int wrap,
                                 const char *format, va_list args) JFONT_PRINTF(5, 0);
JFONT_API void sdl_jfont_vsize(int *w, int *h, const char *format, va_list args)
    JFONT_PRINTF(3, 0);
JFONT_API void sdl_jfont_vmsize(int *w, int *h, int wrap, const char *format, va_list args)
    JFONT_PRINTF(4, 0);

/* ---- UTF-8 text --------------------------------------------------------- */

/* Draws the printf-style text, read as UTF-8, on one line from (x, y): every
 * character one 8 x 8 cell and one 8-pixel advance. ASCII and half-width
 * katakana come from the first sheet, every other character the font has
 * from the full-width sheet, as itself; a kana followed by a combining sound
 * mark (U+3099, U+309A) that JIS has as one character draws that character.
 * Control codes draw the blank cell; a character the font lacks and each
 * maximal subpart of a malformed sequence (as sdl_jfont_from_utf8 counts
 * them) draw the replacement: the geta mark U+3013 of the full-width sheet,
 * or the first sheet's '?' when that is not loaded; a glyph whose sheet is
 * not loaded draws nothing but still advances. Output beyond 4095 bytes
 * (1,365 kanji) is dropped, and with it a character that the cut would
 * halve; nothing is read past the terminator. */
JFONT_API void sdl_jfont_print_utf8(SDL_Surface *dst, int x, int y, const char *format, ...)
    JFONT_PRINTF(4, 5);

/* Like sdl_jfont_print_utf8, with a new line every wrap characters (one
 * when wrap < 1); a sound mark (U+FF9E, U+FF9F, U+309B, U+309C, or a
 * combining U+3099, U+309A that stands alone) stays on the line of the
 * character before it. */
JFONT_API void sdl_jfont_mprint_utf8(SDL_Surface *dst, int x, int y, int wrap,
                                     const char *format, ...) JFONT_PRINTF(5, 6);

/* The size in pixels of what sdl_jfont_print_utf8 and sdl_jfont_mprint_utf8
 * would draw, as sdl_jfont_size and sdl_jfont_msize give it for byte text. */
JFONT_API void sdl_jfont_size_utf8(int *w, int *h, const char *format, ...) JFONT_PRINTF(3, 4);
JFONT_API void sdl_jfont_msize_utf8(int *w, int *h, int wrap, const char *format, ...)
    JFONT_PRINTF(4, 5);

/* The same with a va_list. */
JFONT_API void sdl_jfont_vprint_utf8(SDL_Surface *dst, int x, int y, const char *format,
                                     va_list args) JFONT_PRINTF(4, 0);
JFONT_API void sdl_jfont_vmprint_utf8(SDL_Surface *dst, int x, int y, int wrap,
                                      const char *format, va_list args) JFONT_PRINTF(5, 0);
JFONT_API void sdl_jfont_vsize_utf8(int *w, int *h, const char *format, va_list args)
    JFONT_PRINTF(3, 0);
JFONT_API void sdl_jfont_vmsize_utf8(int *w, int *h, int wrap, const char *format,
                                     va_list args) JFONT_PRINTF(4, 0);

/* ---- Boxes -------------------------------------------------------------- */

/* The box functions take a style's flags (JFONT_ALIGN_, JFONT_WRAP_PHRASES,
 * JFONT_MARKUP), above. */

/* Draws the printf-style text, read as UTF-8 (as sdl_jfont_print_utf8 reads
 * it), in lines no wider than box->w pixels: the first at (box->x, box->y),
 * each next one a cell lower, each placed within box->w as flags says: an
 * alignment (left for any value but these three), OR-ed with
 * JFONT_WRAP_PHRASES to break lines between phrases and JFONT_MARKUP to
 * read colour markup. Draws the lines that fit wholly inside
 * box->h, every line when box->h is 0, and returns how many lines the whole
 * text needs, those not drawn included, so that a program can tell when its
 * text did not fit.
 *
 * Lines break where a reader of Japanese expects them to:
 * - at '\n', which draws nothing; a '\n' that ends the text adds no line,
 *   and every further one adds an empty line;
 * - after a space (U+0020, or the ideographic space U+3000): the spaces at a
 *   break are neither drawn nor counted when aligning, while those at the
 *   start of the text or after a '\n' are kept, as an indent;
 * - between Japanese characters (kana, kanji, full-width forms, half-width
 *   katakana), and between a Japanese character and Western text. A Western
 *   word (letters, digits and signs with no space between them, apostrophes,
 *   quotes and dashes such as ’ – ‐ among them) is never split unless it
 *   alone is wider than the line; then it breaks after a '/', after a '-'
 *   between letters or before leaders, and failing those at the width.
 * Kinsoku keeps characters together: no line begins with a closing bracket,
 * a full stop or comma, a middle dot, ! or ?, : or ;, a hyphen such as 〜,
 * the prolonged sound mark, a small kana, a sound mark or an iteration mark,
 * and none ends with an opening bracket. Leaders and dashes (…… ‥‥ ――) are
 * never parted, nor a number from the sign before it (￥ $ € ＃) or the unit
 * after it (％ ℃ ° ′ ″ ‰), nor full-width digits (with ． ， ： between them)
 * and letters from each other (ＨＰ, ３．１４). Where a line would break
 * there, the characters that must not be parted go down to the next line
 * together, leaving the line short.
 * The box's width is never exceeded but by a box narrower than one cell:
 * then each line holds one character, drawn whole from the box's left edge.
 *
 * When dst is NULL nothing is drawn and the lines are still counted; when
 * box is NULL nothing is drawn and 0 is returned. Output beyond 4095 bytes
 * is dropped, as by the other UTF-8 functions.
 *
 * Every print, measuring and box call holds its text, decoded and laid
 * out, on the stack, with no heap: it needs up to 120 KiB of stack (112 KiB
 * measured on x86-64 for the largest, a box of 4095 bytes with markup,
 * broken between phrases, at scale 2 with an outline), so call the library
 * from a thread with that much room beside its own. */
JFONT_API int sdl_jfont_box_utf8(SDL_Surface *dst, const SDL_Rect *box, int flags,
                                 const char *format, ...) JFONT_PRINTF(4, 5);

/* Stores in *w and *h the size in pixels of what sdl_jfont_box_utf8 lays out
 * in a box width pixels wide, of any height: the widest line (the spaces at
 * its break not counted) and a cell of height for every line, so that *h
 * divided by the cell height is what sdl_jfont_box_utf8 returns. Either
 * pointer may be NULL; nothing is drawn and no sheet is needed. */
JFONT_API void sdl_jfont_box_size_utf8(int *w, int *h, int width, const char *format, ...)
    JFONT_PRINTF(4, 5);

/* Like sdl_jfont_box_size_utf8, for the lines that sdl_jfont_box_utf8 lays
 * out with flags (an alignment OR-ed with JFONT_WRAP_PHRASES and
 * JFONT_MARKUP, whose tags take no room). */
JFONT_API void sdl_jfont_box_size_flags_utf8(int *w, int *h, int width, int flags,
                                             const char *format, ...) JFONT_PRINTF(5, 6);

/* Draws a page of what sdl_jfont_box_utf8 draws with the same flags, typed
 * out to shown characters, and returns what it returns: the lines that the
 * whole text needs. The text is laid out whole, exactly as
 * sdl_jfont_box_utf8 lays it out; of its lines, those from first_line on
 * (counted from 0; below 0 reads as 0) that fit wholly inside box->h (all
 * of them when it is 0) are drawn, the first at (box->x, box->y), and of
 * them only the characters among the first shown of the whole text, those
 * of the lines before first_line counted too; shown < 0 shows all. A line
 * keeps its place and its alignment, by its whole width, however much of
 * it is shown, so no line moves as shown grows. A character here is a
 * drawn cell, as sdl_jfont_box_chars_utf8 counts them. Nothing is drawn
 * when dst is NULL; 0 is returned when box is NULL. */
JFONT_API int sdl_jfont_box_page_utf8(SDL_Surface *dst, const SDL_Rect *box, int flags,
                                      int first_line, int shown, const char *format, ...)
    JFONT_PRINTF(6, 7);

/* The number of characters in the first lines lines (all of them when lines
 * < 0) of the text that sdl_jfont_box_utf8 lays out in a box width pixels
 * wide with flags, at the current scale. A character is a drawn cell: a
 * space or an ideographic space within a line counts, but the spaces
 * dropped at a break and a '\n' do not; a kana with the combining sound
 * mark after it that draws as one character counts once; a tag of markup
 * counts nothing and {{ once. So sdl_jfont_box_chars_utf8(w, flags, n, ...)
 * is the shown at which the lines before line n are all shown: where a page
 * that begins at line n starts typing out, and where the page before it is
 * whole. No sheet is needed. */
JFONT_API int sdl_jfont_box_chars_utf8(int width, int flags, int lines, const char *format, ...)
    JFONT_PRINTF(4, 5);

/* The same with a va_list. */
JFONT_API int sdl_jfont_vbox_page_utf8(SDL_Surface *dst, const SDL_Rect *box, int flags,
                                       int first_line, int shown, const char *format,
                                       va_list args) JFONT_PRINTF(6, 0);
JFONT_API int sdl_jfont_vbox_chars_utf8(int width, int flags, int lines, const char *format,
                                        va_list args) JFONT_PRINTF(4, 0);
JFONT_API int sdl_jfont_vbox_utf8(SDL_Surface *dst, const SDL_Rect *box, int flags,
                                  const char *format, va_list args) JFONT_PRINTF(4, 0);
JFONT_API void sdl_jfont_vbox_size_utf8(int *w, int *h, int width, const char *format,
                                        va_list args) JFONT_PRINTF(4, 0);
JFONT_API void sdl_jfont_vbox_size_flags_utf8(int *w, int *h, int width, int flags,
                                              const char *format, va_list args)
    JFONT_PRINTF(5, 0);

/* ---- Scale and effects -------------------------------------------------- */

/* Draws and measures the text of every later call of every print function n
 * times as large, n from 1 to 8: cells, advances and lines of 8n pixels
 * where this header says 8, each pixel of a sheet an n x n square, each
 * glyph still one blit or one write. Returns 0, or -1 (changing nothing,
 * SDL_GetError() saying why) for any other n. The scale starts at 1 and holds, across sheet loads,
 * until it is set again. Scaled glyphs that are blitted are drawn from a
 * store of the sheets' cells: every cell has its place there, made
 * the first time it is drawn at n, a row of the sheet's grid at a time, so
 * that drawing it again allocates nothing; a glyph whose cell memory cannot
 * be found for is left undrawn, and so is its effect. */
JFONT_API int sdl_jfont_scale(int n);

/* Draws the text of every later call of every print function with an effect
 * (JFONT_EFFECT_, above) under its glyphs, in the colour (r, g, b), or none.
 * Layout and sizes stay as they are without it. Returns 0, or -1 (changing
 * nothing, SDL_GetError() saying why) for any other kind. */
JFONT_API int sdl_jfont_effect(int kind, Uint8 r, Uint8 g, Uint8 b);

/* ---- Colour ------------------------------------------------------------- */

/* Draws the glyphs of the palettised sheets, the first and the full-width
 * one, in colour (r, g, b) from now on, as a style's colour draws them:
 * every palette entry but the transparent one in that colour, each glyph
 * still one blit; returns 0, or -1 (changing nothing, SDL_GetError() saying
 * why) when no loaded sheet has a palette. */
JFONT_API int sdl_jfont_color(Uint8 r, Uint8 g, Uint8 b);

/* Gives both sheets back the colours they were loaded with; returns 0, or
 * -1 (with SDL_GetError() saying why) when no loaded sheet has a palette. A newly loaded sheet always starts
 * in its own colours. */
JFONT_API int sdl_jfont_color_reset(void);

/* ---- UTF-8 to byte text ------------------------------------------------- */

/* Converts the NUL-terminated UTF-8 text utf8 into the font's byte text in
 * dst, a buffer of size bytes, and returns the number of bytes written before
 * the terminating NUL.
 *
 * ASCII stays as it is; half-width katakana U+FF61-U+FF9F become 0xA1-0xDF;
 * full-width ASCII U+FF01-U+FF5E and the ideographic space U+3000 become
 * ASCII, and so do the wave dash U+301C ('~') and the minus sign U+2212
 * ('-'), which JIS text decoded outside Windows holds in place of U+FF5E and
 * U+FF0D; katakana and hiragana become half-width katakana, a voiced or
 * semi-voiced kana its base kana followed by 0xDE or 0xDF; the circled
 * katakana U+32D0-U+32FE and the squared words U+3300-U+3357 become the
 * kana they are made of (U+3314, squared kiro, gives 0xB7 0xDB); the
 * ideographic full stop and comma, the corner brackets, the middle dot, the
 * prolonged sound mark and the sound marks U+3099-U+309C become their
 * half-width forms. Every other character, kana without a half-width form
 * among them, becomes one '?', and so does each malformed UTF-8 sequence:
 * one '?' for each maximal subpart of an ill-formed sequence, as the Unicode
 * Standard and browsers count them (an overlong form, a surrogate, a value
 * beyond U+10FFFF, a sequence cut short, a stray continuation byte).
 *
 * The output stops before the first character whose bytes do not all fit
 * together with those of the combining sound marks (U+3099, U+309A) right
 * after it, so a kana is never parted from its sound mark, and dst is always
 * NUL-terminated when size > 0. Nothing is read past utf8's terminator; a
 * NULL utf8 reads as the empty text, and a NULL dst as size 0. */
JFONT_API size_t sdl_jfont_from_utf8(char *dst, size_t size, const char *utf8);

/* ---- The renderer (SDL2, SDL3) ------------------------------------------ */

#if SDL_MAJOR_VERSION >= 2

/* Each draws what the surface function of the same name without render_
 * draws (sdl_jfont_render_print what sdl_jfont_print draws, and so on): the
 * same glyphs in the same places, in the same colours, at the same scale and
 * with the same effect, through the renderer r, in its coordinates and under
 * its viewport, clip, scale and target. Every glyph is one SDL_RenderCopy
 * (SDL_RenderTexture on SDL3) of its cell (to a rectangle n times as large
 * at scale n; a few, each a whole number of times as large, where the
 * viewport's or the clip's edge cuts it) from a texture of its
 * sheet, made on r when r first draws from that sheet and kept: no texture
 * is made per call. An effect is one more copy, from a texture of the
 * effect's masks, in a pass of all the effects before the glyphs, as on
 * surfaces. The textures are nearest-neighbour; colour is their colour
 * modulation: a texture of the sheet's own colours, or, while
 * sdl_jfont_color has coloured a palettised sheet, a texture of its glyphs
 * in white modulated by that colour, which gives exactly that colour, and
 * white masks modulated by the effect's colour. Through a GPU renderer
 * (any but SDL's software one; on SDL2 from 2.0.18) those copies go to SDL
 * as lists of triangles instead, the same rectangles of the same texels in
 * one SDL_RenderGeometryRaw for a call's glyphs from one sheet (256 at most)
 * and one more for their effects, coloured by their vertices: the same
 * pixels, in far fewer draws. With no sheet or a NULL r
 * nothing is drawn; a glyph whose texture SDL cannot make is not drawn
 * either. A sheet's textures go when the sheet is freed or loaded again, and
 * with sdl_jfont_quit.
 *
 * A texture holds 4 bytes a pixel: the glyphs' texture of jfont01.bmp 61,440
 * and of the full-width sheet 2,262,016, made at its first kanji in a few
 * milliseconds; a sheet whose glyphs are all white (the shipped ones) needs
 * one on each renderer, any other two once it is drawn both in colour and
 * not. An effect's masks, made when the effect first draws, take as much
 * again for a shadow and 1.56 times as much for an outline (3,534,400 bytes
 * for the full-width sheet's), whatever the scale. The library keeps
 * textures on 8 renderers at most: a ninth gives up those of the one drawn
 * on longest ago, which makes them again when it draws next. A NULL r takes
 * no renderer's place.
 *
 * SDL2's software renderer on an 8-bit surface keeps neither the pixels
 * under transparent ones nor coloured glyphs: draw on 8-bit surfaces with
 * the surface functions. It copies a glyph that a scale above 1 has made
 * larger through a surface that it makes for the copy when the glyph crosses
 * the edge of its target, so that such glyphs allocate. The partly
 * transparent pixels of a sheet with alpha blend through a renderer a step
 * or two of a channel apart from a blit. */
JFONT_API void sdl_jfont_render_print(SDL_Renderer *r, int x, int y, const char *format, ...)
    JFONT_PRINTF(4, 5);
JFONT_API void sdl_jfont_render_mprint(SDL_Renderer *r, int x, int y, int wrap,
                                       const char *format, ...) JFONT_PRINTF(5, 6);
JFONT_API void sdl_jfont_render_print_utf8(SDL_Renderer *r, int x, int y, const char *format,
                                           ...) JFONT_PRINTF(4, 5);
JFONT_API void sdl_jfont_render_mprint_utf8(SDL_Renderer *r, int x, int y, int wrap,
                                            const char *format, ...) JFONT_PRINTF(5, 6);

/* Draws what sdl_jfont_box_utf8 draws, through r, and returns what it
 * returns: the lines that the whole text needs, counted (nothing drawn) when
 * r is NULL; 0 when box is NULL. */
JFONT_API int sdl_jfont_render_box_utf8(SDL_Renderer *r, const SDL_Rect *box, int flags,
                                        const char *format, ...) JFONT_PRINTF(4, 5);

/* The same with a va_list. */
JFONT_API void sdl_jfont_render_vprint(SDL_Renderer *r, int x, int y, const char *format,
                                       va_list args) JFONT_PRINTF(4, 0);
JFONT_API void sdl_jfont_render_vmprint(SDL_Renderer *r, int x, int y, int wrap,
                                        const char *format, va_list args) JFONT_PRINTF(5, 0);
JFONT_API void sdl_jfont_render_vprint_utf8(SDL_Renderer *r, int x, int y, const char *format,
                                            va_list args) JFONT_PRINTF(4, 0);
JFONT_API void sdl_jfont_render_vmprint_utf8(SDL_Renderer *r, int x, int y, int wrap,
                                             const char *format, va_list args)
    JFONT_PRINTF(5, 0);
JFONT_API int sdl_jfont_render_vbox_utf8(SDL_Renderer *r, const SDL_Rect *box, int flags,
                                         const char *format, va_list args) JFONT_PRINTF(4, 0);

/* Draws what sdl_jfont_box_page_utf8 draws, through r, and returns what it
 * returns. Markup's colours are the textures' colour modulation, one
 * colour change for each glyph whose colour differs from the last one's. */
JFONT_API int sdl_jfont_render_box_page_utf8(SDL_Renderer *r, const SDL_Rect *box, int flags,
                                             int first_line, int shown, const char *format, ...)
    JFONT_PRINTF(6, 7);
JFONT_API int sdl_jfont_render_vbox_page_utf8(SDL_Renderer *r, const SDL_Rect *box, int flags,
                                              int first_line, int shown, const char *format,
                                              va_list args) JFONT_PRINTF(6, 0);

#endif

#ifdef __cplusplus
}
#endif

#endif
