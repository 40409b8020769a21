/* hello: jfont from C. Japanese text given as UTF-8, drawn in three colours,
 * with a wrapped paragraph centred by measuring it first.
 *
 *   jfont-hello                        shows it until a key or the close box
 *   jfont-hello --screenshot FILE.bmp  draws it once, saves it and ends */
#include <jfont.h>

#include <string.h>

#ifndef HELLO_SHEET
#define HELLO_SHEET "jfont01.bmp"
#endif

/* Converts utf8 and prints it wrapped at wrap glyphs, centred on the
 * screen's middle column and on the line y. */
static void print_centred(SDL_Surface *screen, int y, int wrap, const char *utf8)
{
    char text[256];
    int w, h;
    sdl_jfont_from_utf8(text, sizeof text, utf8);
    sdl_jfont_msize(&w, &h, wrap, "%s", text);
    sdl_jfont_mprint(screen, (screen->w - w) / 2, y - h / 2, wrap, "%s", text);
}

int main(int argc, char *argv[])
{
    const char *screenshot = argc == 3 && strcmp(argv[1], "--screenshot") == 0 ? argv[2] : NULL;
    char driver[16] = "";
    SDL_Surface *screen;
    SDL_Event event;
    int status = 0;

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    screen = SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
    if (!screen || sdl_jfont_load(HELLO_SHEET) != 0) {
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("jfont hello", NULL);

    SDL_FillRect(screen, NULL, SDL_MapRGB(screen->format, 0, 0, 128));
    sdl_jfont_color(255, 216, 0);
    print_centred(screen, 60, 40, "ジェイフォントへ ようこそ！");
    sdl_jfont_color(255, 255, 255);
    /* Worded so that each 23rd glyph ends a word: lines break between words
     * with no space left at either end. */
    print_centred(screen, 120, 23,
                  "これは SDL 1.2 の ための ちっちゃな"
                  "ビットマップフォント です。 UTF-8"
                  "の ひらがなも カタカナに なります。");
    sdl_jfont_color(96, 224, 255);
    print_centred(screen, 180, 40, "キーを おすと おわります。");
    sdl_jfont_color_reset();
    SDL_UpdateRect(screen, 0, 0, 0, 0);

    SDL_VideoDriverName(driver, sizeof driver);
    if (screenshot)
        status = SDL_SaveBMP(screen, screenshot) == 0 ? 0 : 1;
    else if (strcmp(driver, "dummy") != 0) /* no events would ever come */
        while (SDL_WaitEvent(&event) && event.type != SDL_QUIT && event.type != SDL_KEYDOWN)
            continue;

    sdl_jfont_quit();
    SDL_Quit();
    return status;
}
