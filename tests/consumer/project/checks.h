/* What the consumer programs check, in C99 and C++ alike: the pixels of a
 * line of byte text and of one kanji, drawn in yellow on navy, against the
 * installed glyph sheets, read as plain BMP files. */
#ifndef CONSUMER_CHECKS_H
#define CONSUMER_CHECKS_H

#include <jfont.h>

#include <stdio.h>

#define SCREEN_W 64
#define SCREEN_H 24
#define TEXT_X 8
#define TEXT_Y 8

/* SDL3's surfaces name their format, whose details lie apart. */
#if SDL_MAJOR_VERSION >= 3
#define CONSUMER_BYTES_PER_PIXEL(s) SDL_BYTESPERPIXEL((s)->format)
#else
#define CONSUMER_BYTES_PER_PIXEL(s) ((s)->format->BytesPerPixel)
#endif

static Uint32 pixel(SDL_Surface *s, int x, int y)
{
    const Uint8 *row = (const Uint8 *)s->pixels + y * s->pitch;
    switch (CONSUMER_BYTES_PER_PIXEL(s)) {
    case 1: return row[x];
    case 4: return ((const Uint32 *)row)[x];
    default: return 0xFFFFFFFFu; /* neither the sheet nor the display */
    }
}

/* Whether the sheet's cell of code c is lit at (x, y) inside the cell. */
static int lit(SDL_Surface *sheet, unsigned char c, int x, int y)
{
    int cell = c < 0xA0 ? c - 0x20 : c - 0xA0 + 120;
    return pixel(sheet, cell % 40 * 8 + x, cell / 40 * 8 + y) != 0;
}

/* The pixels of screen that differ from text, three bytes drawn at (TEXT_X,
 * TEXT_Y) from sheet; *drawn counts the lit ones, so that a blank sheet
 * cannot pass. */
static int wrong_line(SDL_Surface *screen, SDL_Surface *sheet, const char *text, Uint32 navy,
                      Uint32 yellow, int *drawn)
{
    int x, y, wrong = 0;
    *drawn = 0;
    for (y = 0; y < SCREEN_H; ++y)
        for (x = 0; x < SCREEN_W; ++x) {
            int gx = x - TEXT_X, gy = y - TEXT_Y;
            int in_text = gx >= 0 && gx < 24 && gy >= 0 && gy < 8;
            Uint32 want = in_text && lit(sheet, (unsigned char)text[gx / 8], gx % 8, gy)
                              ? yellow : navy;
            *drawn += want == yellow;
            if (pixel(screen, x, y) != want) {
                if (wrong++ < 5)
                    fprintf(stderr, "consumer: pixel (%d, %d) is %06lx, not %06lx\n", x, y,
                            (unsigned long)pixel(screen, x, y), (unsigned long)want);
            }
        }
    return wrong + (*drawn == 0);
}

/* The pixels of screen's top-left 8 x 8 that differ from the kanji U+6F22,
 * at ku 20 ten 33 of the full-width sheet, drawn there in yellow. */
static int wrong_kanji(SDL_Surface *screen, SDL_Surface *kanji, Uint32 navy, Uint32 yellow)
{
    int x, y, ink = 0, wrong = 0;
    for (y = 0; y < 8; ++y)
        for (x = 0; x < 8; ++x) {
            int lit = pixel(kanji, 32 * 8 + x, 19 * 8 + y) != 0;
            ink += lit;
            wrong += pixel(screen, x, y) != (lit ? yellow : navy);
        }
    if (wrong || ink == 0)
        fprintf(stderr, "consumer: the kanji has %d wrong pixels of %d\n", wrong, ink);
    return wrong + (ink == 0);
}

#endif
