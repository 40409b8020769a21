/* message: a game's message window in Japanese as it is written. A chapter
 * title centred at the top, a window framed with box drawing characters,
 * the speaker's name in yellow and the text in kanji and hiragana wrapped
 * at the window's width, every character one 8 x 8 cell.
 *
 *   jfont-message                        shows it until a key or the close box
 *   jfont-message --screenshot FILE.bmp  draws it once, saves it and ends */
#include <jfont.h>

#include <string.h>

#ifndef MESSAGE_SHEET
#define MESSAGE_SHEET "jfont01.bmp"
#endif
#ifndef MESSAGE_KANJI_SHEET
#define MESSAGE_KANJI_SHEET "jfont02.bmp"
#endif

#define COLUMNS 40   /* 320 pixels of 8 */
#define WINDOW_TOP 18 /* the window's first row of cells */
#define WINDOW_ROWS 12
#define TEXT_WRAP 36 /* the window's inside, less a cell of margin each side */

/* One row of the frame: left, COLUMNS - 2 of fill, right. */
static void frame_row(SDL_Surface *screen, int row, const char *left, const char *fill,
                      const char *right)
{
    char line[COLUMNS * 3 + 1] = "";
    int i;
    strcat(line, left);
    for (i = 0; i < COLUMNS - 2; ++i)
        strcat(line, fill);
    strcat(line, right);
    sdl_jfont_print_utf8(screen, 0, row * 8, "%s", line);
}

static void draw_window(SDL_Surface *screen)
{
    SDL_Rect inside = {8, (WINDOW_TOP + 1) * 8, (COLUMNS - 2) * 8, (WINDOW_ROWS - 2) * 8};
    int row;
    SDL_FillRect(screen, &inside, SDL_MapRGB(screen->format, 0, 0, 64));
    sdl_jfont_color(160, 176, 255);
    frame_row(screen, WINDOW_TOP, "┏", "━", "┓");
    for (row = WINDOW_TOP + 1; row < WINDOW_TOP + WINDOW_ROWS - 1; ++row) {
        sdl_jfont_print_utf8(screen, 0, row * 8, "┃");
        sdl_jfont_print_utf8(screen, (COLUMNS - 1) * 8, row * 8, "┃");
    }
    frame_row(screen, WINDOW_TOP + WINDOW_ROWS - 1, "┗", "━", "┛");
}

static void draw_scene(SDL_Surface *screen, const char *title)
{
    int w, h;
    SDL_Rect sky = {0, 0, 320, WINDOW_TOP * 8};
    SDL_FillRect(screen, NULL, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_FillRect(screen, &sky, SDL_MapRGB(screen->format, 24, 40, 88));

    sdl_jfont_msize_utf8(&w, &h, COLUMNS, "%s", title);
    sdl_jfont_color(255, 255, 255);
    sdl_jfont_print_utf8(screen, (320 - w) / 2, 64, "%s", title);
    sdl_jfont_color(120, 136, 200);
    sdl_jfont_print_utf8(screen, (320 - w) / 2, 80, "%s", "～～～～～～～～～");
}

int main(int argc, char *argv[])
{
    const char *screenshot = argc == 3 && strcmp(argv[1], "--screenshot") == 0 ? argv[2] : NULL;
    const int x = 2 * 8, y = (WINDOW_TOP + 2) * 8;
    char driver[16] = "";
    SDL_Surface *screen;
    SDL_Event event;
    int status = 0;

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    screen = SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
    if (!screen || sdl_jfont_load(MESSAGE_SHEET) != 0
        || sdl_jfont_load_kanji(MESSAGE_KANJI_SHEET) != 0) {
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("jfont message", NULL);

    draw_scene(screen, "第一章　旅立ちの朝");
    draw_window(screen);

    sdl_jfont_color(255, 216, 0);
    sdl_jfont_print_utf8(screen, x, y, "【%s】", "長老");
    sdl_jfont_color(255, 255, 255);
    /* Worded so that no line begins with a comma or a full stop. */
    sdl_jfont_mprint_utf8(screen, x, y + 16, TEXT_WRAP, "%s",
                          "よくぞ来た、若者よ。北の山に住む竜が目を覚まし、"
                          "村の畑を焼いてしまった。どうか竜を鎮める古い笛を"
                          "探し出してほしい。森の奥には魔物も多いと聞く。"
                          "この剣と地図を持っていくがよい。旅の支度はできているか？");
    sdl_jfont_color(255, 216, 0);
    sdl_jfont_print_utf8(screen, (COLUMNS - 3) * 8, (WINDOW_TOP + WINDOW_ROWS - 2) * 8, "▼");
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
