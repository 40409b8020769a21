/* message: a game's message window in Japanese as it is written. A chapter
 * title centred over the scene at twice the size, outlined; a window framed
 * with box drawing characters; the speaker's name in yellow; and the text,
 * kanji and kana at twice the size with a black outline, in a box that
 * breaks its lines as Japanese is set: no line begins with 。、」 or a small
 * kana, none ends with 「. A ▼ shows when the text needs more lines than the
 * window holds.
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

#define COLUMNS 40    /* 320 pixels of 8 */
#define WINDOW_TOP 16 /* the window's first row of cells */
#define WINDOW_ROWS 14
#define TEXT_LINES 4  /* lines of the message the window shows at scale 2 */

/* "You have come, young one. The dragon that lives in the northern
 * mountains has woken and burnt the village's fields. Find the old flute
 * that calms dragons, I beg you. 'The forest is full of monsters,' they say,
 * but you will be fine." In lines of 18 cells, the second and the fourth
 * would begin with 。 and 、: た and が go down with them. */
static const char *const message =
    "よくぞ来た、若者よ。北の山に住む竜が目を覚まして、村の畑を焼いてしまった。"
    "どうか、竜を鎮める古い笛を探してほしい。「森には魔物が多い」と聞くが、"
    "お主ならきっと大丈夫じゃ。";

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

/* The sky, and the chapter's title centred across it at scale 2. */
static void draw_scene(SDL_Surface *screen, const char *title)
{
    SDL_Rect sky = {0, 0, 320, WINDOW_TOP * 8};
    SDL_Rect line = {0, 40, 320, 0};
    SDL_FillRect(screen, NULL, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_FillRect(screen, &sky, SDL_MapRGB(screen->format, 24, 40, 88));

    sdl_jfont_scale(2);
    sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 0, 0, 32);
    sdl_jfont_color(255, 255, 255);
    sdl_jfont_box_utf8(screen, &line, JFONT_ALIGN_CENTER, "%s", title);
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    sdl_jfont_scale(1);
    sdl_jfont_color(120, 136, 200);
    line.y = 64;
    sdl_jfont_box_utf8(screen, &line, JFONT_ALIGN_CENTER, "%s", "～～～～～～～～～～～～～");
}

/* The speaker's name, then as much of the text as the window holds, at
 * scale 2 and outlined in black so that it reads on any background. */
static void draw_message(SDL_Surface *screen, const char *name, const char *text)
{
    SDL_Rect box = {16, (WINDOW_TOP + 1) * 8 + 4, (COLUMNS - 4) * 8, 0};
    int lines;
    sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 0, 0, 0);
    sdl_jfont_color(255, 216, 0);
    sdl_jfont_print_utf8(screen, box.x, box.y, "【%s】", name);
    box.y += 14;
    box.h = TEXT_LINES * 16;
    sdl_jfont_scale(2);
    sdl_jfont_color(255, 255, 255);
    lines = sdl_jfont_box_utf8(screen, &box, JFONT_ALIGN_LEFT, "%s", text);
    sdl_jfont_scale(1);
    if (lines > TEXT_LINES) { /* more to come, on the next key */
        sdl_jfont_color(255, 216, 0);
        sdl_jfont_print_utf8(screen, (COLUMNS - 3) * 8, (WINDOW_TOP + WINDOW_ROWS - 2) * 8, "▼");
    }
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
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
    if (!screen || sdl_jfont_load(MESSAGE_SHEET) != 0
        || sdl_jfont_load_kanji(MESSAGE_KANJI_SHEET) != 0) {
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("jfont message", NULL);

    draw_scene(screen, "第一章　旅立ちの朝");
    draw_window(screen);
    draw_message(screen, "長老", message);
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
