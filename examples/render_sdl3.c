/* render_sdl3: render.c's scene written for SDL3, as a game that moves from
 * SDL2 to SDL3 draws it. A 320 x 240 scene drawn at twice its size in a
 * 640 x 480 window (the renderer's logical presentation, at an integer
 * scale): a title at scale 2 with an outline, a status line with a shadow
 * that changes every frame, and a message window whose kanji and hiragana a
 * box breaks into lines as Japanese is set. Every glyph is one
 * SDL_RenderTexture from textures that jfont makes once, and its effect one
 * more. jfont's calls are the same as on SDL2: they take SDL3's SDL_Rect (of
 * int) and return 0 or -1, where SDL3's own calls return bool.
 *
 *   jfont-render                        shows it until a key or the close box
 *   jfont-render --screenshot FILE.bmp  draws one frame, saves it and ends */
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>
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
    SDL_FRect rect = {(float)x, (float)y, (float)w, (float)h};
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
    const char *driver;
    SDL_Window *window;
    SDL_Renderer *renderer;
    SDL_Event event;
    Uint32 frame = 0;
    int status = 0, running = 1, headless;

    if (!SDL_Init(SDL_INIT_VIDEO))
        return 1;
    window = SDL_CreateWindow("jfont render", 2 * W, 2 * H, 0);
    renderer = window ? SDL_CreateRenderer(window, NULL) : NULL;
    if (!renderer || sdl_jfont_load(RENDER_SHEET) != 0
        || sdl_jfont_load_kanji(RENDER_KANJI_SHEET) != 0) {
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderVSync(renderer, 1);
    /* Each scene pixel a whole number of window pixels; jfont's textures are
     * nearest-neighbour, so the glyphs stay crisp at any such scale. */
    SDL_SetRenderLogicalPresentation(renderer, W, H, SDL_LOGICAL_PRESENTATION_INTEGER_SCALE);
    driver = SDL_GetCurrentVideoDriver(); /* on these no events would ever come */
    headless = strcmp(driver, "dummy") == 0 || strcmp(driver, "offscreen") == 0;

    while (running) {
        while (SDL_PollEvent(&event))
            if (event.type == SDL_EVENT_QUIT || event.type == SDL_EVENT_KEY_DOWN)
                running = 0;
        draw_frame(renderer, frame++);
        if (screenshot) {
            SDL_Surface *shot = SDL_RenderReadPixels(renderer, NULL);
            status = !shot || !SDL_SaveBMP(shot, screenshot);
            SDL_DestroySurface(shot);
        }
        SDL_RenderPresent(renderer);
        if (screenshot || headless)
            running = 0;
    }

    /* No sdl_jfont_render_release here, which SDL2 needs: on SDL3 the
     * library's textures go with the renderer, in SDL_DestroyRenderer. */
    sdl_jfont_quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
