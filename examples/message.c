/* message: a game's message window in Japanese as it is written, typing
 * its speech out. A chapter title centred over the scene at twice the size,
 * outlined; a window framed with box drawing characters; the speaker's name
 * in yellow; and the speech, kanji and kana at twice the size with a black
 * outline, in a box that breaks its lines as Japanese is set (no line begins
 * with 。、」 or a small kana, none ends with 「), with the hero's name and
 * the things he is to find in colour through the text's markup. The speech
 * is longer than the window: it is shown a page of four lines at a time,
 * typed out a character at a time, and when a page is whole a ▼ blinks
 * until a key shows the next. A key while a page types out shows all of it.
 *
 *   jfont-message                        shows it; a key after the last page ends it
 *   jfont-message --screenshot FILE.bmp  draws the first page whole and ends
 *   jfont-message --frames N DIR         draws the frames, 25 a second, into
 *                                        DIR/frame-0000.bmp and on, as if a
 *                                        key came 1.5 s after each page is
 *                                        whole, to the last page's key or N */
#include <jfont.h>

#include <stdio.h>
#include <stdlib.h>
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
#define TEXT_LINES 4  /* lines of the speech a page shows at scale 2 */
#define TEXT_FLAGS (JFONT_ALIGN_LEFT | JFONT_MARKUP)

#define FRAME_MS 40        /* 25 frames a second */
#define CHARS_PER_FRAME 1  /* typed out at 25 characters a second */
#define BLINK_FRAMES 10    /* the ▼ shows for as many frames as it hides */
#define WAIT_FRAMES 38     /* --frames: the key comes 1.5 s after a page is whole */

/* "You have come, %s. The dragon that lives in the northern mountains has
 * woken and burnt the village's fields. Find the old flute that calms
 * dragons, I beg you. It sleeps in an old shrine deep in the Misty Forest.
 * 'The forest is full of monsters,' they say, but you will be fine. Take
 * these three healing herbs with you." In lines of 18 cells, kinsoku sends
 * characters down with the 。 and 、 that may not begin a line. */
#define SPEECH \
    "よくぞ来た、{color=#80E0FF}%s{/color}よ。北の山に住む竜が目を覚まして、" \
    "村の畑を焼いてしまった。どうか、竜を鎮める{color=#FFD800}古い笛{/color}を" \
    "探してほしい。笛は{color=#FF9040}霧の森{/color}の奥、古い祠に眠っておる。" \
    "「森には魔物が多い」と聞くが、お主ならきっと大丈夫じゃ。" \
    "この{color=#FFD800}薬草{/color}を三つ持って行くがよい。"
static const char *const hero = "タロウ";

/* Where the window stands in the speech. */
struct reader {
    SDL_Rect box;    /* the speech's box, TEXT_LINES lines high */
    int first_line;  /* the page's first line */
    int shown;       /* characters shown of the whole speech */
    int page_end;    /* the characters of the lines up to the page's end */
    int lines;       /* that the whole speech needs */
    int whole_for;   /* frames since the page was whole, or -1 */
};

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

/* Turns to the page that begins at first_line: how many characters it ends
 * at, counted at the scale the speech is drawn at. */
static void turn_to(struct reader *r, int first_line)
{
    r->first_line = first_line;
    sdl_jfont_scale(2);
    r->page_end = sdl_jfont_box_chars_utf8(r->box.w, TEXT_FLAGS, first_line + TEXT_LINES,
                                           SPEECH, hero);
    sdl_jfont_scale(1);
    r->whole_for = -1;
}

/* The speaker's name, then the page typed out to r->shown, at scale 2 and
 * outlined in black so that it reads on any background; the ▼ blinks once
 * the page is whole. */
static void draw_message(SDL_Surface *screen, const char *name, struct reader *r)
{
    sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 0, 0, 0);
    sdl_jfont_color(255, 216, 0);
    sdl_jfont_print_utf8(screen, r->box.x, r->box.y - 14, "【%s】", name);
    sdl_jfont_scale(2);
    sdl_jfont_color(255, 255, 255);
    r->lines = sdl_jfont_box_page_utf8(screen, &r->box, TEXT_FLAGS, r->first_line, r->shown,
                                       SPEECH, hero);
    sdl_jfont_scale(1);
    if (r->whole_for >= 0 && r->whole_for / BLINK_FRAMES % 2 == 0) {
        sdl_jfont_color(255, 216, 0);
        sdl_jfont_print_utf8(screen, (COLUMNS - 3) * 8, (WINDOW_TOP + WINDOW_ROWS - 2) * 8, "▼");
    }
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
}

/* A frame of the scene, the window and the page. */
static void draw_frame(SDL_Surface *screen, struct reader *r)
{
    draw_scene(screen, "第一章　旅立ちの朝");
    draw_window(screen);
    draw_message(screen, "長老", r);
    sdl_jfont_color_reset();
}

/* One frame's time: another character typed, or the page whole a frame
 * longer. */
static void tick(struct reader *r)
{
    if (r->shown < r->page_end)
        r->shown += CHARS_PER_FRAME;
    if (r->shown >= r->page_end) {
        r->shown = r->page_end;
        ++r->whole_for;
    }
}

/* A key: the page at once while it types out, else the next page; 0 after
 * the last. */
static int key(struct reader *r)
{
    if (r->shown < r->page_end) {
        r->shown = r->page_end;
        return 1;
    }
    if (r->first_line + TEXT_LINES >= r->lines)
        return 0;
    turn_to(r, r->first_line + TEXT_LINES);
    return 1;
}

int main(int argc, char *argv[])
{
    const char *screenshot = argc == 3 && strcmp(argv[1], "--screenshot") == 0 ? argv[2] : NULL;
    const int frames = argc == 4 && strcmp(argv[1], "--frames") == 0 ? atoi(argv[2]) : -1;
    char driver[16] = "";
    SDL_Surface *screen;
    SDL_Event event;
    struct reader r = {{16, (WINDOW_TOP + 1) * 8 + 18, (COLUMNS - 4) * 8, TEXT_LINES * 16},
                       0, 0, 0, 0, -1};
    int status = 0, running = 1, frame;
    Uint32 next;

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    screen = SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
    if (!screen || sdl_jfont_load(MESSAGE_SHEET) != 0
        || sdl_jfont_load_kanji(MESSAGE_KANJI_SHEET) != 0) {
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("jfont message", NULL);
    SDL_VideoDriverName(driver, sizeof driver);
    turn_to(&r, 0);

    if (screenshot) {
        r.shown = r.page_end;
        r.whole_for = 0;
        draw_frame(screen, &r);
        status = SDL_SaveBMP(screen, screenshot) == 0 ? 0 : 1;
    } else if (frames >= 0) {
        for (frame = 0; frame < frames && status == 0; ++frame) {
            char path[4096];
            draw_frame(screen, &r);
            snprintf(path, sizeof path, "%s/frame-%04d.bmp", argv[3], frame);
            status = SDL_SaveBMP(screen, path) == 0 ? 0 : 1;
            tick(&r);
            if (r.whole_for >= WAIT_FRAMES && !key(&r))
                break;
        }
    } else if (strcmp(driver, "dummy") != 0) { /* no events would ever come */
        for (next = SDL_GetTicks(); running;) {
            Uint32 now;
            draw_frame(screen, &r);
            SDL_UpdateRect(screen, 0, 0, 0, 0);
            tick(&r);
            while (SDL_PollEvent(&event))
                if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && !key(&r)))
                    running = 0;
            next += FRAME_MS; /* a schedule of whole frames, which never drifts */
            now = SDL_GetTicks();
            if ((Sint32)(next - now) > 0)
                SDL_Delay(next - now);
        }
    }

    sdl_jfont_quit();
    SDL_Quit();
    return status;
}
