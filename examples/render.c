/* render: jfont in an SDL2 game, through the renderer. A 320 x 240 scene
 * drawn at twice its size in a 640 x 480 window (the renderer's logical
 * size, nearest-neighbour): a title at scale 2 with an outline, a status
 * line with a shadow that changes every frame, and a message window whose
 * kanji and hiragana a box breaks into lines as Japanese is set. Every glyph
 * is one SDL_RenderCopy from textures that jfont makes once, and its effect
 * one more.
 *
 *   jfont-render                        shows it until a key or the close box
 *   jfont-render --screenshot FILE.bmp  draws one frame, saves it and ends */
#include <jfont.h>

#include <string.h>

#ifndef RENDER_SHEET
#define RENDER_SHEET "jfont01.bmp"
#endif
#ifndef RENDER_KANJI_SHEET
#define RENDER_KANJI_SHEET "jfont02.bmp"
#endif

#define W 320
#define H 240

static void fill(SDL_Renderer *r, int x, int y, int w, int h, Uint8 red, Uint8 green, Uint8 blue)
{
    SDL_Rect rect = {x, y, w, h};
    SDL_SetRenderDrawColor(r, red, green, blue, 255);
    SDL_RenderFillRect(r, &rect);
}

static void draw_frame(SDL_Renderer *r, Uint32 frame)
{
    const char *title = "第一章　旅立ちの朝";
    SDL_Rect message = {16, 182, 288, 24}; /* three lines of 36 cells */
    int w, h, lines;
    fill(r, 0, 0, W, H, 48, 96, 160);
    fill(r, 0, 150, W, 90, 0, 0, 0);
    fill(r, 8, 158, W - 16, 74, 0, 0, 80);

    /* The title twice as large, outlined so that it reads on any sky. */
    sdl_jfont_scale(2);
    sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 0, 0, 0);
    sdl_jfont_size_utf8(&w, &h, "%s", title);
    sdl_jfont_color(255, 216, 0);
    sdl_jfont_render_print_utf8(r, (W - w) / 2, 48, "%s", title);
    sdl_jfont_scale(1);

    sdl_jfont_effect(JFONT_EFFECT_SHADOW, 0, 0, 48);
    sdl_jfont_color(255, 255, 255);
    sdl_jfont_render_print(r, 8, 8, "HP 42/50  MP 7/9  GOLD %05u", (unsigned)(frame * 13 % 100000));
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);

    sdl_jfont_color(255, 216, 0);
    sdl_jfont_render_print_utf8(r, 16, 166, "【%s】", "長老");
    sdl_jfont_color(255, 255, 255);
    lines = sdl_jfont_render_box_utf8(r, &message, JFONT_ALIGN_LEFT, "%s",
                                      "よくぞ来た、若者よ。北の山に住む竜が目を覚まし、"
                                      "村の畑を焼いてしまった。「竜を鎮める笛」を探し出して"
                                      "ほしい。森の奥には魔物も多いと聞く……。この剣と地図を"
                                      "持っていくがよい。旅の支度はできているか？　夜の山道は"
                                      "冷えるぞ、気をつけてな。");
    if (lines > 3) { /* more than the window holds: the rest on the next page */
        sdl_jfont_color(255, 216, 0);
        sdl_jfont_render_print_utf8(r, W - 24, 224, "▼");
    }
    sdl_jfont_color_reset();
}

int main(int argc, char *argv[])
{
    const char *screenshot = argc == 3 && strcmp(argv[1], "--screenshot") == 0 ? argv[2] : NULL;
    SDL_Window *window;
    SDL_Renderer *renderer;
    SDL_Event event;
    Uint32 frame = 0;
    int status = 0, running = 1, headless;

    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    window = SDL_CreateWindow("jfont render", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              2 * W, 2 * H, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : NULL;
    if (!renderer || sdl_jfont_load(RENDER_SHEET) != 0
        || sdl_jfont_load_kanji(RENDER_KANJI_SHEET) != 0) {
        SDL_Quit();
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, W, H);
    headless = strcmp(SDL_GetCurrentVideoDriver(), "dummy") == 0; /* no events would ever come */

    while (running) {
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN)
                running = 0;
        draw_frame(renderer, frame++);
        if (screenshot) {
            SDL_Surface *shot = SDL_CreateRGBSurfaceWithFormat(0, 2 * W, 2 * H, 32,
                                                               SDL_PIXELFORMAT_ARGB8888);
            status = !shot || SDL_RenderReadPixels(renderer, NULL, SDL_PIXELFORMAT_ARGB8888,
                                                   shot->pixels, shot->pitch) != 0
                     || SDL_SaveBMP(shot, screenshot) != 0;
            SDL_FreeSurface(shot);
        }
        SDL_RenderPresent(renderer);
        if (screenshot || headless)
            running = 0;
    }

    /* The library's textures go before the renderer that holds them. */
    sdl_jfont_render_release(renderer);
    sdl_jfont_quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
