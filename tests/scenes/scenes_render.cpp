// jfont_scenes' renderer part (SDL2, SDL3): the surfaces' scene through the
// software renderer, with the same calls in their render_ forms.
#include "scenes.h"

#include "jfont.h"
#include "support/port.h"

#include <cstdio>

// Draws into a surface through a software renderer, then saves that surface once the renderer is
// gone. Colour, scale and effect are set without naming r and hold for the calls after them, so
// the order of calls decides how each text looks.
bool scenes::draw_through_renderer(const std::string& dir)
{
    SDL_Surface* s = test::create_surface(width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    // A null s leaves r null too, so one check covers both failures.
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        std::fprintf(stderr, "jfont_scenes: no renderer: %s\n", SDL_GetError());
        if (s)
            test::free_surface(s);
        return false;
    }
    test::clear(r, 0, 0, 128);
    sdl_jfont_render_print(r, 2, 2, "jfont %d%% %s", 42, "\xB1\xB2\xB3");
    sdl_jfont_color(255, 216, 0);
    sdl_jfont_render_mprint(r, -3, 12, 12, "Cut at the left edge, wrapped");
    sdl_jfont_color_reset();
    sdl_jfont_scale(2);
    sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 200, 0, 0);
    sdl_jfont_render_print_utf8(r, 4, 38, "漢字かな");
    sdl_jfont_scale(1);
    sdl_jfont_effect(JFONT_EFFECT_SHADOW, 0, 0, 0);
    sdl_jfont_color(128, 255, 128);
    SDL_Rect box{4, 60, 96, 40};
    sdl_jfont_render_box_utf8(r, &box, JFONT_ALIGN_CENTER, "「こんにちは。」ｶﾞｯﾃﾝ! A word, and ーー々、ゃ");
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    sdl_jfont_color_reset();
    // The text starts at 96,16, so this cuts 4 pixels off its left and top.
    SDL_Rect clip{100, 20, 30, 30};
    test::set_clip(r, &clip);
    sdl_jfont_render_mprint_utf8(r, 96, 16, 6, "切り取りの中だけ");
    test::set_clip(r, nullptr);
    // Starts at 140,116, leaving 4 rows above the bottom edge.
    sdl_jfont_render_print_utf8(r, width - 20, height - 4, "端①㋿〓");
    // Queued drawing has to reach s before r goes, and r goes before the surface it targets.
    test::flush(r);
    test::destroy_renderer(r);
    const bool saved = save(s, dir, "render");
    test::free_surface(s);
    return saved;
}
