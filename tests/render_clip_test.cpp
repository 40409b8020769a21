// Scaled glyphs that a renderer's clip rectangle or viewport cuts: the
// renderer must draw the very pixels that the surface functions draw on a
// surface clipped the same way, where a scaled copy cut by SDL's software
// renderer would be shifted by a pixel; through the software renderer, and
// through SDL's OpenGL renderer, which draws a call as lists of triangles.
#include "jfont.h"
#include "support/port.h"
#include "support/surfaces.h"
#include "support/x_server.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Cut {
    const char* name;
    SDL_Rect viewport; // w 0: the whole target
    SDL_Rect clip;     // w 0: none, else within the viewport
    int x, y;          // the pen, in the renderer's coordinates
    int scale, effect;
};

constexpr Cut cuts[] = {
    {"clip_scale_2", {0, 0, 0, 0}, {3, 3, 20, 12}, 0, 0, 2, JFONT_EFFECT_NONE},
    {"clip_scale_3_outline", {0, 0, 0, 0}, {5, 4, 31, 17}, 1, 2, 3, JFONT_EFFECT_OUTLINE},
    {"clip_scale_4_shadow_both_sides", {0, 0, 0, 0}, {6, 7, 9, 10}, 1, 3, 4, JFONT_EFFECT_SHADOW},
    {"viewport_scale_2_pen_left_of_it", {10, 5, 40, 20}, {0, 0, 0, 0}, -3, 0, 2, JFONT_EFFECT_NONE},
    {"viewport_and_clip_scale_5_outline", {12, 9, 60, 40}, {2, 3, 33, 21}, -4, -6, 5,
     JFONT_EFFECT_OUTLINE},
};

TEST(RenderCut, ScaledGlyphsCutByAClipOrAViewportDrawTheSurfacesPixels)
{
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    ASSERT_EQ(sdl_jfont_load(JFONT_SHEET_PATH), 0);
    ASSERT_EQ(sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH), 0);
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sdl_jfont_scale(c.scale), 0);
        ASSERT_EQ(sdl_jfont_effect(c.effect, 250, 20, 20), 0);
        SDL_Surface* target = test::make_display(160, 100);
        SDL_Surface* expected = test::make_display(160, 100);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        const bool viewport = c.viewport.w > 0, clip = c.clip.w > 0;
        // The same cut on the surface, in the target's coordinates.
        const SDL_Rect origin = viewport ? c.viewport : SDL_Rect{0, 0, 160, 100};
        SDL_Rect area = origin;
        if (clip)
            area = {origin.x + c.clip.x, origin.y + c.clip.y, c.clip.w, c.clip.h};
        SDL_SetClipRect(expected, &area);
        sdl_jfont_print_utf8(expected, origin.x + c.x, origin.y + c.y, "AB漢か");
        if (viewport)
            SDL_RenderSetViewport(r, &c.viewport);
        if (clip)
            SDL_RenderSetClipRect(r, &c.clip);
        sdl_jfont_render_print_utf8(r, c.x, c.y, "AB漢か");
        SDL_RenderFlush(r);
        EXPECT_EQ(test::compare(target, expected, c.name), "");
        sdl_jfont_render_release(r);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
        SDL_FreeSurface(expected);
    }
    sdl_jfont_scale(1);
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    sdl_jfont_quit();
    SDL_Quit();
}

// The same through SDL's OpenGL renderer and its GLES2 one, which draw a
// call as lists of triangles.
class RenderCutGl : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Through, RenderCutGl, ::testing::Values("opengl", "opengles2"),
                         [](const auto& driver) { return std::string(driver.param); });

TEST_P(RenderCutGl, ScaledGlyphsCutByAClipOrAViewportDrawTheSurfacesPixels)
{
    std::string why = test::start_x_server();
    SDL_Renderer* r = why.empty() ? test::open_gl_renderer(320, 240, GetParam(), &why) : nullptr;
    if (!r)
        return test::no_gl_renderer(why);
    test::keep_libraries();
    ASSERT_EQ(sdl_jfont_load(JFONT_SHEET_PATH), 0);
    ASSERT_EQ(sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH), 0);
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sdl_jfont_scale(c.scale), 0);
        ASSERT_EQ(sdl_jfont_effect(c.effect, 250, 20, 20), 0);
        SDL_Surface* expected = test::make_display(160, 100);
        const bool viewport = c.viewport.w > 0, clip = c.clip.w > 0;
        const SDL_Rect origin = viewport ? c.viewport : SDL_Rect{0, 0, 160, 100};
        SDL_Rect area = origin;
        if (clip)
            area = {origin.x + c.clip.x, origin.y + c.clip.y, c.clip.w, c.clip.h};
        SDL_SetClipRect(expected, &area);
        sdl_jfont_print_utf8(expected, origin.x + c.x, origin.y + c.y, "AB漢か");
        // The window is larger: the part beyond 160 x 100 is cut off the
        // renderer's drawing by the viewport, or by a clip of that size.
        const SDL_Rect whole{0, 0, 160, 100};
        test::clear(r, 0, 0, 128);
        test::set_viewport(r, viewport ? &c.viewport : &whole);
        test::set_clip(r, clip ? &c.clip : nullptr);
        sdl_jfont_render_print_utf8(r, c.x, c.y, "AB漢か");
        SDL_Surface* actual = test::read_pixels(r, 160, 100);
        ASSERT_NE(actual, nullptr) << SDL_GetError();
        EXPECT_EQ(test::compare(actual, expected, std::string(c.name) + "-" + GetParam()), "");
        SDL_FreeSurface(actual);
        SDL_FreeSurface(expected);
    }
    sdl_jfont_scale(1);
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    sdl_jfont_quit();
    test::close_gl_renderer(r);
    SDL_Quit();
}

} // namespace
