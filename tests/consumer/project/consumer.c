/* A program of another project, built against the installed jfont: draws one
 * line on a real display surface and checks it pixel by pixel against the
 * installed glyph sheet, then a kanji from the installed full-width sheet.
 * Exits 0 when every pixel is right. */
#include <jfont.h>

#include <stdio.h>
#include <string.h>

#define SCREEN_W 64
#define SCREEN_H 24
#define TEXT_X 8
#define TEXT_Y 8

static Uint32 pixel(SDL_Surface *s, int x, int y)
{
    const Uint8 *row = (const Uint8 *)s->pixels + y * s->pitch;
    switch (s->format->BytesPerPixel) {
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

/* Draws the kanji U+6F22, at ku 20 ten 33 of the full-width sheet, and
 * compares its pixels with that cell's; 0 when they are the same. */
static int check_kanji(SDL_Surface *screen, Uint32 navy, Uint32 yellow)
{
    SDL_Surface *kanji = SDL_LoadBMP(JFONT_CONSUMER_KANJI_SHEET);
    int x, y, w = -1, h = -1, ink = 0, wrong = 0;
    if (!kanji || kanji->format->BytesPerPixel != 1
        || sdl_jfont_load_kanji(JFONT_CONSUMER_KANJI_SHEET) != 0) {
        fprintf(stderr, "consumer: cannot load %s\n", JFONT_CONSUMER_KANJI_SHEET);
        SDL_FreeSurface(kanji);
        return 1;
    }
    SDL_FillRect(screen, NULL, navy);
    sdl_jfont_color(255, 255, 0);
    sdl_jfont_print_utf8(screen, 0, 0, "%s", "\xE6\xBC\xA2");
    sdl_jfont_size_utf8(&w, &h, "%s", "\xE6\xBC\xA2");
    for (y = 0; y < 8; ++y)
        for (x = 0; x < 8; ++x) {
            int lit = pixel(kanji, 32 * 8 + x, 19 * 8 + y) != 0;
            ink += lit;
            wrong += pixel(screen, x, y) != (lit ? yellow : navy);
        }
    SDL_FreeSurface(kanji);
    if (wrong || ink == 0 || w != 8 || h != 8) {
        fprintf(stderr, "consumer: the kanji has %d wrong pixels of %d, %d x %d\n", wrong, ink, w, h);
        return 1;
    }
    return 0;
}

int main(void)
{
    char text[16];
    size_t n;
    int w = -1, h = -1, x, y, drawn = 0, wrong = 0;
    SDL_Surface *screen, *sheet;
    Uint32 navy, yellow;

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 2;
    screen = SDL_SetVideoMode(SCREEN_W, SCREEN_H, 32, SDL_SWSURFACE);
    sheet = SDL_LoadBMP(JFONT_CONSUMER_SHEET);
    if (!screen || !sheet || sheet->format->BytesPerPixel != 1
        || sdl_jfont_load(JFONT_CONSUMER_SHEET) != 0) {
        fprintf(stderr, "consumer: cannot load %s\n", JFONT_CONSUMER_SHEET);
        SDL_Quit();
        return 2;
    }

    /* "A", katakana "ka" and full-width "!" become three glyphs. */
    n = sdl_jfont_from_utf8(text, sizeof text, "A\xE3\x82\xAB\xEF\xBC\x81");
    sdl_jfont_size(&w, &h, "%s", text);
    if (n != 3 || strcmp(text, "A\xB6!") != 0 || w != 24 || h != 8) {
        fprintf(stderr, "consumer: text %u bytes, %d x %d\n", (unsigned)n, w, h);
        wrong = 1;
    }

    navy = SDL_MapRGB(screen->format, 0, 0, 128);
    yellow = SDL_MapRGB(screen->format, 255, 255, 0);
    SDL_FillRect(screen, NULL, navy);
    if (sdl_jfont_color(255, 255, 0) != 0)
        wrong = 1;
    sdl_jfont_print(screen, TEXT_X, TEXT_Y, "%s", text);

    for (y = 0; y < SCREEN_H; ++y)
        for (x = 0; x < SCREEN_W; ++x) {
            int gx = x - TEXT_X, gy = y - TEXT_Y;
            int in_text = gx >= 0 && gx < 24 && gy >= 0 && gy < 8;
            Uint32 want = in_text && lit(sheet, (unsigned char)text[gx / 8], gx % 8, gy)
                              ? yellow : navy;
            drawn += want == yellow;
            if (pixel(screen, x, y) != want) {
                if (wrong++ < 5)
                    fprintf(stderr, "consumer: pixel (%d, %d) is %06lx, not %06lx\n", x, y,
                            (unsigned long)pixel(screen, x, y), (unsigned long)want);
            }
        }
    if (drawn == 0)
        wrong = 1; /* a blank sheet would pass the loop */
    wrong += check_kanji(screen, navy, yellow);

    SDL_FreeSurface(sheet);
    sdl_jfont_quit();
    SDL_Quit();
    printf("consumer: %d glyph pixels drawn, %d wrong\n", drawn, wrong);
    return wrong ? 1 : 0;
}
