/* styles: boxes, alignment, integer scale, outline and shadow, one scene at
 * a time, in Japanese: kanji and kana from the full-width sheet, half-width
 * katakana and ASCII from the first, all written as UTF-8.
 *
 *   jfont-styles SCENE                        shows it until a key or the close box
 *   jfont-styles SCENE --screenshot FILE.bmp  draws it once, saves it and ends
 *
 * SCENE is align, phrases, scale or effects. */
#include <jfont.h>

#include <string.h>

#ifndef STYLES_SHEET
#define STYLES_SHEET "jfont01.bmp"
#endif
#ifndef STYLES_KANJI_SHEET
#define STYLES_KANJI_SHEET "jfont02.bmp"
#endif

/* A dialogue: "Hello! / Truly lovely weather today, isn't it. / 'Yes. Well
 * then, see you,' he said, and went away." Lines break at '\n' and between
 * Japanese characters, never before 。、」 or a small kana, never after 「:
 * in boxes 12 cells wide 言 goes down with its small っ, and た with 。. */
static const char *const story =
    "こんにちは！\n"
    "今日は本当に、いい天気ですね。\n"
    "「はい。では、また」と言って、彼は去っていった。";

static Uint32 rgb(SDL_Surface *s, Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGB(s->format, r, g, b); }

/* A one-pixel frame just outside the box, so that the picture shows its edges. */
static void frame(SDL_Surface *s, const SDL_Rect *box, int h)
{
    SDL_Rect edges[4];
    int i;
    edges[0].x = box->x - 1, edges[0].y = box->y - 1, edges[0].w = box->w + 2, edges[0].h = 1;
    edges[1] = edges[0], edges[1].y = box->y + h;
    edges[2].x = box->x - 1, edges[2].y = box->y - 1, edges[2].w = 1, edges[2].h = h + 2;
    edges[3] = edges[2], edges[3].x = box->x + box->w;
    for (i = 0; i < 4; ++i)
        SDL_FillRect(s, &edges[i], rgb(s, 90, 90, 160));
}

/* The same text in three boxes, left, centred and right. */
static void draw_align(SDL_Surface *s)
{
    static const char *const names[3] = {"LEFT", "CENTER", "RIGHT"};
    int i;
    for (i = 0; i < 3; ++i) {
        SDL_Rect box;
        int w, h;
        box.x = (Sint16)(8 + i * 104), box.y = 16, box.w = 96, box.h = 0;
        sdl_jfont_color(160, 200, 255);
        sdl_jfont_box_utf8(s, &box, JFONT_ALIGN_CENTER, "%s", names[i]);
        box.y += 16;
        sdl_jfont_box_size_utf8(&w, &h, box.w, "%s", story);
        frame(s, &box, h);
        sdl_jfont_color(255, 255, 255);
        sdl_jfont_box_utf8(s, &box, JFONT_ALIGN_LEFT + i, "%s", story);
    }
}

/* An elder's request in two boxes: broken as late as kinsoku lets each
 * line break, and with JFONT_WRAP_PHRASES, between phrases where that
 * leaves at most two cells more empty. */
static void draw_phrases(SDL_Surface *s)
{
    static const char *const names[2] = {"JFONT_ALIGN_LEFT", "JFONT_WRAP_PHRASES"};
    static const char *const request =
        "済まぬが、山の上の古い祠を調べてはくれんかのう。お礼なら、ちゃんと用意して"
        "あるのだ。村の者も皆、お主の帰りを待っておるぞ。";
    int i;
    for (i = 0; i < 2; ++i) {
        SDL_Rect box;
        int w, h;
        box.x = (Sint16)(8 + i * 160), box.y = 16, box.w = 17 * 8, box.h = 0;
        sdl_jfont_color(160, 200, 255);
        sdl_jfont_print(s, box.x, 4, "%s", names[i]);
        sdl_jfont_box_size_flags_utf8(&w, &h, box.w, i ? JFONT_WRAP_PHRASES : 0, "%s", request);
        frame(s, &box, h);
        sdl_jfont_color(255, 255, 255);
        sdl_jfont_box_utf8(s, &box, JFONT_ALIGN_LEFT | (i ? JFONT_WRAP_PHRASES : 0), "%s", request);
    }
}

/* One line at scales 1 to 4: every sheet pixel a square. */
static void draw_scale(SDL_Surface *s)
{
    int n, y = 8;
    for (n = 1; n <= 4; ++n) {
        sdl_jfont_scale(1);
        sdl_jfont_color(160, 200, 255);
        sdl_jfont_print(s, 8, y + 4 * n - 4, "x%d", n);
        sdl_jfont_scale(n);
        sdl_jfont_color(255, 216, 0);
        sdl_jfont_print_utf8(s, 32, y, "漢字・かな・ｶﾅ");
        y += 8 * n + 12;
    }
    sdl_jfont_scale(1);
}

/* Text on stripes of every colour: plain, with a shadow, with an outline. */
static void draw_effects(SDL_Surface *s)
{
    static const char *const names[3] = {"JFONT_EFFECT_NONE", "JFONT_EFFECT_SHADOW", "JFONT_EFFECT_OUTLINE"};
    static const int kinds[3] = {JFONT_EFFECT_NONE, JFONT_EFFECT_SHADOW, JFONT_EFFECT_OUTLINE};
    SDL_Rect stripe;
    int i;
    for (i = 0; i < 32; ++i) {
        stripe.x = (Sint16)(i * 10), stripe.y = 0, stripe.w = 10, stripe.h = 240;
        SDL_FillRect(s, &stripe, rgb(s, (Uint8)(i * 37), (Uint8)(255 - i * 23), (Uint8)(i * 91)));
    }
    for (i = 0; i < 3; ++i) {
        SDL_Rect box;
        box.x = 8, box.y = (Sint16)(10 + i * 78), box.w = 304, box.h = 0;
        sdl_jfont_scale(1);
        sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 0, 0, 0);
        sdl_jfont_color(255, 255, 255);
        sdl_jfont_print(s, 12, box.y, "%s", names[i]);
        box.y += 14;
        sdl_jfont_scale(2);
        sdl_jfont_effect(kinds[i], 0, 0, 0);
        sdl_jfont_color(255, 240, 80);
        /* "Welcome! Kanji, kana and katakana too." */
        sdl_jfont_box_utf8(s, &box, JFONT_ALIGN_LEFT, "%s", "ようこそ！漢字も、かなも、ｶﾀｶﾅも。");
    }
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    sdl_jfont_scale(1);
}

int main(int argc, char *argv[])
{
    const char *scene = argc >= 2 ? argv[1] : "align";
    const char *screenshot = argc == 4 && strcmp(argv[2], "--screenshot") == 0 ? argv[3] : NULL;
    char driver[16] = "";
    SDL_Surface *screen;
    SDL_Event event;
    int status = 0, height;

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    /* As high as the scene needs. */
    height = strcmp(scene, "effects") == 0 ? 240 : strcmp(scene, "scale") == 0 ? 136 : 88;
    screen = SDL_SetVideoMode(320, height, 32, SDL_SWSURFACE);
    if (!screen || sdl_jfont_load(STYLES_SHEET) != 0 || sdl_jfont_load_kanji(STYLES_KANJI_SHEET) != 0) {
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("jfont styles", NULL);

    SDL_FillRect(screen, NULL, rgb(screen, 0, 0, 128));
    if (strcmp(scene, "scale") == 0)
        draw_scale(screen);
    else if (strcmp(scene, "effects") == 0)
        draw_effects(screen);
    else if (strcmp(scene, "phrases") == 0)
        draw_phrases(screen);
    else
        draw_align(screen);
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
