// The frame of fonts_test.cpp, two fonts in three styles call after call,
// through renderers (SDL2's and SDL3's): SDL's software renderer on a
// surface, and SDL's OpenGL and GLES2 renderers on a virtual X server, on
// their window and on a target texture. What each drew is held against the
// same painting from the sheets' pixels as on a surface: a colour given to
// a palettised sheet's ink is the colour itself there as here, which a
// renderer draws as white ink modulated by it, exactly. Each frame is drawn
// twice, the second time in the reverse order with every texture made.
#include "fonts_test.h"
#include "support/gl_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace fonts {
namespace {

// Draws the frame through r and carries it out.
void render_frame(SDL_Renderer* r, const std::vector<const Call*>& order, const std::string& what)
{
    draw_frame(order, what,
               [r](sdl_jfont_font* font, const sdl_jfont_style* style, const sdl_jfont_box* box,
                   const char* text, sdl_jfont_extent* e) {
                   return sdl_jfont_render(r, font, style, box, text, e);
               });
    test::flush(r);
}

TEST_F(Fonts, TwoFontsInThreeStylesDrawOneFrameThroughTheSoftwareRenderer)
{
    SDL_Surface* target = test::make_display(frame_w, frame_h);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    for (const bool reversed : {false, true}) {
        const std::string what = std::string("fonts-software") + (reversed ? "-reversed" : "-in-order");
        SCOPED_TRACE(what);
        test::fill_rect(target, nullptr, test::navy);
        render_frame(r, in_order(reversed), what);
        SDL_Surface* expected = test::make_display(frame_w, frame_h);
        paint_frame(expected, in_order(reversed));
        EXPECT_EQ(test::compare(target, expected, what), "");
        test::free_surface(expected);
    }
    test::destroy_renderer(r);
    test::free_surface(target);
}

// The GL tests, once through SDL's OpenGL renderer and once through its
// GLES2 one.
class FontsGl : public Fonts, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Through, FontsGl, ::testing::Values("opengl", "opengles2"),
                         [](const auto& driver) { return std::string(driver.param); });

TEST_P(FontsGl, TwoFontsInThreeStylesDrawOneFrame)
{
    test::GlRenderer gl(GetParam());
    if (!gl.renderer)
        return test::no_gl_renderer(gl.why);
    SDL_Texture* texture = test::create_target(gl.renderer, frame_w, frame_h);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    for (const bool on_texture : {false, true}) {
        ASSERT_TRUE(test::set_target(gl.renderer, on_texture ? texture : nullptr)) << SDL_GetError();
        for (const bool reversed : {false, true}) {
            const std::string what = std::string("fonts-") + GetParam() +
                                     (on_texture ? "-texture" : "-window") +
                                     (reversed ? "-reversed" : "-in-order");
            SCOPED_TRACE(what);
            test::clear(gl.renderer, 0, 0, 128);
            render_frame(gl.renderer, in_order(reversed), what);
            SDL_Surface* actual = test::read_pixels(gl.renderer, frame_w, frame_h);
            ASSERT_NE(actual, nullptr) << what << ": no pixels read: " << SDL_GetError();
            SDL_Surface* expected = test::make_display(frame_w, frame_h);
            paint_frame(expected, in_order(reversed));
            EXPECT_EQ(test::compare(actual, expected, what), "");
            test::free_surface(actual);
            test::free_surface(expected);
        }
    }
    test::set_target(gl.renderer, nullptr);
    test::destroy_texture(texture);
}

} // namespace
} // namespace fonts
