/* A program of another project, built against the installed jfont-sdl3:
 * draws one line on an SDL3 surface and through a renderer on it (SDL3's
 * software renderer), a kanji from the installed full-width sheet each way,
 * and checks every pixel against the installed glyph sheets. It destroys its
 * renderer without sdl_jfont_render_release, as SDL3 lets it: the textures
 * go with the renderer. Exits 0 when every pixel is right. */
#include "checks.h"

/* The BMP at path as 8 bits a pixel, indices kept: SDL3 hands a 1-bit file,
 * as the full-width sheet is, back at 1 bit. */
static SDL_Surface *load_8_bit(const char *path)
{
    SDL_Surface *read = SDL_LoadBMP(path), *wide;
    if (!read || SDL_BITSPERPIXEL(read->format) == 8)
        return read;
    wide = SDL_ConvertSurfaceAndColorspace(read, SDL_PIXELFORMAT_INDEX8,
                                           SDL_GetSurfacePalette(read), SDL_COLORSPACE_SRGB, 0);
    SDL_DestroySurface(read);
    return wide;
}

int main(void)
{
    const char *text = "A\xB6!", *kanji_text = "\xE6\xBC\xA2";
    int w = -1, h = -1, drawn = 0, wrong = 0;
    SDL_Surface *screen, *sheet, *kanji;
    SDL_Renderer *renderer;
    Uint32 navy, yellow;

    if (!SDL_Init(SDL_INIT_VIDEO))
        return 2;
    screen = SDL_CreateSurface(SCREEN_W, SCREEN_H, SDL_PIXELFORMAT_XRGB8888);
    renderer = screen ? SDL_CreateSoftwareRenderer(screen) : NULL;
    sheet = load_8_bit(JFONT_CONSUMER_SHEET);
    kanji = load_8_bit(JFONT_CONSUMER_KANJI_SHEET);
    if (!renderer || !sheet || !kanji || sdl_jfont_load(JFONT_CONSUMER_SHEET) != 0
        || sdl_jfont_load_kanji(JFONT_CONSUMER_KANJI_SHEET) != 0) {
        fprintf(stderr, "consumer: cannot load the sheets: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    navy = SDL_MapSurfaceRGB(screen, 0, 0, 128);
    yellow = SDL_MapSurfaceRGB(screen, 255, 255, 0);
    if (sdl_jfont_color(255, 255, 0) != 0)
        wrong = 1;
    sdl_jfont_msize_utf8(&w, &h, 1, "%s%s", kanji_text, kanji_text);
    if (w != 8 || h != 16) {
        fprintf(stderr, "consumer: two kanji a line apart measure %d x %d\n", w, h);
        wrong = 1;
    }

    /* On the surface. */
    SDL_FillSurfaceRect(screen, NULL, navy);
    sdl_jfont_print(screen, TEXT_X, TEXT_Y, "%s", text);
    wrong += wrong_line(screen, sheet, text, navy, yellow, &drawn);
    SDL_FillSurfaceRect(screen, NULL, navy);
    sdl_jfont_print_utf8(screen, 0, 0, "%s", kanji_text);
    wrong += wrong_kanji(screen, kanji, navy, yellow);

    /* Through the renderer. */
    SDL_FillSurfaceRect(screen, NULL, navy);
    sdl_jfont_render_print(renderer, TEXT_X, TEXT_Y, "%s", text);
    SDL_RenderPresent(renderer);
    wrong += wrong_line(screen, sheet, text, navy, yellow, &drawn);
    SDL_FillSurfaceRect(screen, NULL, navy);
    sdl_jfont_render_print_utf8(renderer, 0, 0, "%s", kanji_text);
    SDL_RenderPresent(renderer);
    wrong += wrong_kanji(screen, kanji, navy, yellow);

    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(kanji);
    SDL_DestroySurface(sheet);
    SDL_DestroySurface(screen);
    sdl_jfont_quit();
    SDL_Quit();
    printf("consumer: %d glyph pixels drawn, %d wrong\n", drawn, wrong);
    return wrong ? 1 : 0;
}
