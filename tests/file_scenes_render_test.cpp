// The scene of file_scenes_test.cpp in every font of the table through
// renderers (SDL2's and SDL3's): SDL's software renderer on a surface, and
// SDL's OpenGL and GLES2 renderers on a virtual X server, on their window
// and on a target texture. What each drew, read back, is held against the
// same scene drawn on a surface of the display's format, and that against
// the tests' own painting of it.
#include "file_scenes_test.h"
#include "support/gl_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace file_scenes {
namespace {

// Draws the scene through r and carries it out.
void render_scene(SDL_Renderer* r, const Font& font, const std::string& what)
{
    draw_scene(font, what,
               [r](sdl_jfont_font* f, const sdl_jfont_style* style, const sdl_jfont_box* box, const char* text,
                   sdl_jfont_extent* e) { return sdl_jfont_render(r, f, style, box, text, e); });
    test::flush(r);
}

// The scene on a surface of the display's format, as the renderers are to
// draw it; checked against the painter, so that a renderer that agrees with
// a wrong surface does not pass.
SDL_Surface* drawn_on_surface(const Font& font, const std::string& what)
{
    SDL_Surface* drawn = test::make_display(frame_w, frame_h);
    draw_scene(font, what + "-surface",
               [drawn](sdl_jfont_font* f, const sdl_jfont_style* style, const sdl_jfont_box* box,
                       const char* text, sdl_jfont_extent* e) {
                   return sdl_jfont_draw(drawn, f, style, box, text, e);
               });
    SDL_Surface* painted = test::make_display(frame_w, frame_h);
    paint_scene(painted, font);
    EXPECT_EQ(test::compare(drawn, painted, what + "-surface"), "");
    test::free_surface(painted);
    return drawn;
}

// Where a renderer draws: SDL's software renderer, or a GL renderer's window
// or target texture.
struct Target {
    const char* name;
    const char* driver; // null: the software renderer
    bool on_texture;
};

const Target targets[] = {
    {"software", nullptr, false},
    {"opengl_window", "opengl", false},
    {"opengl_texture", "opengl", true},
    {"opengles2_window", "opengles2", false},
    {"opengles2_texture", "opengles2", true},
};

class ThroughRenderer : public Scenes, public ::testing::WithParamInterface<std::tuple<int, int>> {};

INSTANTIATE_TEST_SUITE_P(Fonts, ThroughRenderer,
                         ::testing::Combine(::testing::Range(0, int(fonts().size())),
                                            ::testing::Range(0, int(std::size(targets)))),
                         [](const auto& info) {
                             return std::string(fonts()[std::size_t(std::get<0>(info.param))].name) + "_" +
                                    targets[std::get<1>(info.param)].name;
                         });

TEST_P(ThroughRenderer, TheSceneIsTheSurfaces)
{
    const Font& font = fonts()[std::size_t(std::get<0>(GetParam()))];
    const Target& target = targets[std::get<1>(GetParam())];
    const std::string what = std::string("scene-") + font.name + "-" + target.name;
    if (!target.driver) {
        SDL_Surface* on = test::make_display(frame_w, frame_h);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(on);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        render_scene(r, font, what);
        test::destroy_renderer(r);
        SDL_Surface* expected = drawn_on_surface(font, what);
        EXPECT_EQ(test::compare(on, expected, what), "");
        test::free_surface(expected);
        test::free_surface(on);
        return;
    }
    test::GlRenderer gl(target.driver);
    if (!gl.renderer)
        return test::no_gl_renderer(gl.why);
    SDL_Texture* texture = target.on_texture ? test::create_target(gl.renderer, frame_w, frame_h) : nullptr;
    ASSERT_TRUE(!target.on_texture || texture) << SDL_GetError();
    ASSERT_TRUE(test::set_target(gl.renderer, texture)) << SDL_GetError();
    test::clear(gl.renderer, 0, 0, 128);
    render_scene(gl.renderer, font, what);
    SDL_Surface* actual = test::read_pixels(gl.renderer, frame_w, frame_h);
    ASSERT_NE(actual, nullptr) << what << ": no pixels read: " << SDL_GetError();
    SDL_Surface* expected = drawn_on_surface(font, what);
    EXPECT_EQ(test::compare(actual, expected, what), "");
    test::free_surface(actual);
    test::free_surface(expected);
    test::set_target(gl.renderer, nullptr);
    if (texture)
        test::destroy_texture(texture);
}

} // namespace
} // namespace file_scenes
