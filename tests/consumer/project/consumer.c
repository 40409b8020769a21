/* A program of another project, built against the installed jfont: draws one
 * line on a real display surface and checks it pixel by pixel against the
 * installed glyph sheet, then a kanji from the installed full-width sheet.
 * Exits 0 when every pixel is right. */
#include "checks.h"

#include <string.h>

/* Draws the kanji U+6F22 and checks its pixels and size; 0 when right. */
static int check_kanji(SDL_Surface *screen, Uint32 navy, Uint32 yellow)
{
    SDL_Surface *kanji = SDL_LoadBMP(JFONT_CONSUMER_KANJI_SHEET);
    int w = -1, h = -1, wrong;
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
    wrong = wrong_kanji(screen, kanji, navy, yellow) + (w != 8 || h != 8);
    SDL_FreeSurface(kanji);
    return wrong;
}

/* The arguments that SDL_main has, as which SDL builds main on Windows. */
int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    char text[16];
    size_t n;
    int w = -1, h = -1, drawn = 0, wrong = 0;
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
    wrong += wrong_line(screen, sheet, text, navy, yellow, &drawn);
    wrong += check_kanji(screen, navy, yellow);

    SDL_FreeSurface(sheet);
    sdl_jfont_quit();
    SDL_Quit();
    printf("consumer: %d glyph pixels drawn, %d wrong\n", drawn, wrong);
    return wrong ? 1 : 0;
}
