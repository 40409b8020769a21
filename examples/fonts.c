/* fonts: one line of a game's dialogue in four Japanese pixel fonts at once,
 * on one 640 x 480 surface: the built-in 8 x 8 sheets, Shinonome Gothic at
 * 12 and 16 pixels (each a JIS X 0201 file of half-width glyphs beside a
 * JIS X 0208 file of full-width ones, opened as one font), and Efont's 24
 * pixel Unicode font, one file of both widths. Each font sets the speaker's
 * name in yellow and the speech in a box that breaks its lines as Japanese
 * is set, the names in the speech in colour through the text's markup, over
 * a black outline.
 *
 *   jfont-fonts                        shows it until a key or the window closes
 *   jfont-fonts --screenshot FILE.bmp  draws it once and ends
 *
 * The font files are Debian's, in /usr/share/fonts/X11/misc (another folder
 * may be given as JFONT_FONTS): xfonts-shinonome and xfonts-efont-unicode.
 * A font whose files are missing is left out, with a word on stderr; each
 * font's licence is its own. */
#include <jfont.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef FONTS_SHEET
#define FONTS_SHEET "jfont01.bmp"
#endif
#ifndef FONTS_KANJI_SHEET
#define FONTS_KANJI_SHEET "jfont02.bmp"
#endif

#define WIDTH 640
#define HEIGHT 480
#define MARGIN 16

/* "You have come, Tarou. The dragon that lives in the northern mountains has
 * woken and burnt the village's fields. Find the old flute that calms
 * dragons, I beg you. It sleeps in an old shrine deep in the Misty Forest." */
static const char speech[] =
    "よくぞ来た、{color=#80E0FF}タロウ{/color}よ。北の山に住む竜が目を覚まして、"
    "村の畑を焼いてしまった。どうか、竜を鎮める{color=#FFD800}古い笛{/color}を"
    "探してほしい。笛は{color=#FF9040}霧の森{/color}の奥、古い祠に眠っておる。";

/* A font of the picture: what it is, and the files it is opened from (a
 * second file adds the characters the first lacks). */
struct font {
    const char *name;
    const char *package; /* the Debian package of its files */
    const char *files[2];
    sdl_jfont_font *opened;
};

static struct font fonts[] = {
    {"8 px: the built-in sheets", NULL, {FONTS_SHEET, FONTS_KANJI_SHEET}, NULL},
    {"12 px: Shinonome Gothic (shnm6x12r + shnmk12)", "xfonts-shinonome",
     {"shnm6x12r.pcf.gz", "shnmk12.pcf.gz"}, NULL},
    {"16 px: Shinonome Gothic (shnm8x16r + shnmk16)", "xfonts-shinonome",
     {"shnm8x16r.pcf.gz", "shnmk16.pcf.gz"}, NULL},
    {"24 px: Efont Biwidth (b24)", "xfonts-efont-unicode", {"b24.pcf.gz", NULL}, NULL},
};
#define FONTS ((int)(sizeof fonts / sizeof fonts[0]))

/* Opens a font of files from the folder, or says why it cannot. */
static sdl_jfont_font *open_files(const char *folder, const struct font *f)
{
    char path[4096];
    sdl_jfont_font *font = NULL;
    int i;
    for (i = 0; i < 2 && f->files[i]; ++i) {
        snprintf(path, sizeof path, "%s/%s", folder, f->files[i]);
        if (i == 0 ? (font = sdl_jfont_open(path, 0)) == NULL : sdl_jfont_add(font, path, 0) != 0) {
            fprintf(stderr, "jfont-fonts: %s (from %s) left out: %s\n", f->name, f->package,
                    SDL_GetError());
            sdl_jfont_close(font);
            return NULL;
        }
    }
    return font;
}

/* Each font's panel, one under another: its name, the speaker's, and the
 * speech in a box as wide as the surface less its margins. */
static void draw_frame(SDL_Surface *screen)
{
    const SDL_Color white = {255, 255, 255, 255}, yellow = {255, 216, 0, 255};
    const SDL_Color grey = {150, 160, 200, 255}, black = {0, 0, 0, 0};
    sdl_jfont_style style = {0};
    sdl_jfont_box box = {0};
    sdl_jfont_extent extent;
    int i, y = MARGIN;
    SDL_FillRect(screen, NULL, SDL_MapRGB(screen->format, 16, 24, 64));
    style.effect = JFONT_EFFECT_OUTLINE;
    style.effect_color = black;
    for (i = 0; i < FONTS; ++i) {
        sdl_jfont_font *font = fonts[i].opened;
        if (!font)
            continue;
        box.x = MARGIN, box.y = y, box.w = 0;
        style.flags = 0;
        style.color = grey;
        sdl_jfont_draw(screen, font, &style, &box, fonts[i].name, &extent);
        box.y += extent.h + 4;
        style.color = yellow;
        sdl_jfont_draw(screen, font, &style, &box, "【長老】", &extent);
        box.y += extent.h + 2;
        box.w = WIDTH - 2 * MARGIN;
        style.color = white;
        style.flags = JFONT_MARKUP;
        sdl_jfont_draw(screen, font, &style, &box, speech, &extent);
        y = box.y + extent.h + 12;
    }
}

int main(int argc, char *argv[])
{
    const char *screenshot = argc == 3 && strcmp(argv[1], "--screenshot") == 0 ? argv[2] : NULL;
    const char *folder = getenv("JFONT_FONTS") ? getenv("JFONT_FONTS") : "/usr/share/fonts/X11/misc";
    char driver[16] = "";
    SDL_Surface *screen;
    SDL_Event event;
    int status = 0, i, opened = 0;

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    screen = SDL_SetVideoMode(WIDTH, HEIGHT, 32, SDL_SWSURFACE);
    if (!screen) {
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("jfont fonts", NULL);
    fonts[0].opened = sdl_jfont_open_sheets(fonts[0].files[0], fonts[0].files[1]);
    if (!fonts[0].opened)
        fprintf(stderr, "jfont-fonts: %s left out: %s\n", fonts[0].name, SDL_GetError());
    for (i = 1; i < FONTS; ++i)
        fonts[i].opened = open_files(folder, &fonts[i]);
    for (i = 0; i < FONTS; ++i)
        opened += fonts[i].opened != NULL;

    draw_frame(screen);
    if (screenshot) {
        status = opened == FONTS && SDL_SaveBMP(screen, screenshot) == 0 ? 0 : 1;
    } else {
        SDL_VideoDriverName(driver, sizeof driver);
        SDL_UpdateRect(screen, 0, 0, 0, 0);
        while (strcmp(driver, "dummy") != 0 && SDL_WaitEvent(&event)) /* dummy: no events come */
            if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN)
                break;
    }

    for (i = 0; i < FONTS; ++i)
        sdl_jfont_close(fonts[i].opened);
    SDL_Quit();
    return status;
}
