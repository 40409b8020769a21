/* A program of another project, built against the installed jfont-sdl2:
 * draws one line on an SDL2 surface and through a renderer on it (SDL2's
 * software renderer), a kanji from the installed full-width sheet each way,
 * and checks every pixel against the installed glyph sheets. Exits 0 when
 * every pixel is right. */
#include "checks.h"

/* The arguments that SDL_main has, as which SDL builds main on Windows. */
int main(int argc, char *argv[])
{
    (void)argc;
    (void)argv;
    const char *text = "A\xB6!", *kanji_text = "\xE6\xBC\xA2";
    int w = -1, h = -1, drawn = 0, wrong = 0;
    SDL_Surface *screen, *sheet, *kanji;
    SDL_Renderer *renderer;
    Uint32 navy, yellow;

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 2;
    screen = SDL_CreateRGBSurface(0, SCREEN_W, SCREEN_H, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    renderer = screen ? SDL_CreateSoftwareRenderer(screen) : NULL;
    sheet = SDL_LoadBMP(JFONT_CONSUMER_SHEET);
    kanji = SDL_LoadBMP(JFONT_CONSUMER_KANJI_SHEET);
    if (!renderer || !sheet || !kanji || sdl_jfont_load(JFONT_CONSUMER_SHEET) != 0
        || sdl_jfont_load_kanji(JFONT_CONSUMER_KANJI_SHEET) != 0) {
        fprintf(stderr, "consumer: cannot load the sheets: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    navy = SDL_MapRGB(screen->format, 0, 0, 128);
    yellow = SDL_MapRGB(screen->format, 255, 255, 0);
    if (sdl_jfont_color(255, 255, 0) != 0)
        wrong = 1;
    sdl_jfont_msize_utf8(&w, &h, 1, "%s%s", kanji_text, kanji_text);
    if (w != 8 || h != 16) {
        fprintf(stderr, "consumer: two kanji a line apart measure %d x %d\n", w, h);
        wrong = 1;
    }

    /* On the surface. */
    SDL_FillRect(screen, NULL, navy);
    sdl_jfont_print(screen, TEXT_X, TEXT_Y, "%s", text);
    wrong += wrong_line(screen, sheet, text, navy, yellow, &drawn);
    SDL_FillRect(screen, NULL, navy);
    sdl_jfont_print_utf8(screen, 0, 0, "%s", kanji_text);
    wrong += wrong_kanji(screen, kanji, navy, yellow);

    /* Through the renderer. */
    SDL_FillRect(screen, NULL, navy);
    sdl_jfont_render_print(renderer, TEXT_X, TEXT_Y, "%s", text);
    SDL_RenderPresent(renderer);
    wrong += wrong_line(screen, sheet, text, navy, yellow, &drawn);
    SDL_FillRect(screen, NULL, navy);
    sdl_jfont_render_print_utf8(renderer, 0, 0, "%s", kanji_text);
    SDL_RenderPresent(renderer);
    wrong += wrong_kanji(screen, kanji, navy, yellow);

    sdl_jfont_render_release(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(kanji);
    SDL_FreeSurface(sheet);
    SDL_FreeSurface(screen);
    sdl_jfont_quit();
    SDL_Quit();
    printf("consumer: %d glyph pixels drawn, %d wrong\n", drawn, wrong);
    return wrong ? 1 : 0;
}
