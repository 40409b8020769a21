// One scene in every font of the table (file_scenes_test.h) on surfaces,
// each font with each destination: the display's 32-bit format, 24 and 16
// bits, and 8 with a palette of its own, drawn once as the library chooses
// (a font file's glyphs written straight into the pixels) and once held to
// SDL's blits. Each drawing is held against the tests' own painting of the
// scene from FreeType's glyphs, or the sheets' pixels, and each call's
// extent against the test's own layout.
// file_scenes_render_test.cpp draws the scene through renderers.
#include "file_scenes_test.h"
#include "targets/run.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace file_scenes {
namespace {

SDL_Surface* make_navy(int w, int h, int bits, Uint32 r, Uint32 g, Uint32 b)
{
    SDL_Surface* s = test::create_surface(w, h, bits, r, g, b, 0);
    test::fill_rect(s, nullptr, test::map_rgb(s, 0, 0, 128));
    return s;
}

// A surface that the scene is drawn on, made filled with navy, and whether
// the library is held to SDL's blits on it.
struct Target {
    const char* name;
    SDL_Surface* (*make)(int w, int h);
    bool blits;
};

const Target targets[] = {
    {"xrgb8888_direct", test::make_display, false},
    {"xrgb8888_blits", test::make_display, true},
    {"rgb888_direct", [](int w, int h) { return make_navy(w, h, 24, 0xFF0000, 0xFF00, 0xFF); }, false},
    {"rgb888_blits", [](int w, int h) { return make_navy(w, h, 24, 0xFF0000, 0xFF00, 0xFF); }, true},
    {"rgb565_direct", [](int w, int h) { return make_navy(w, h, 16, 0xF800, 0x7E0, 0x1F); }, false},
    {"rgb565_blits", [](int w, int h) { return make_navy(w, h, 16, 0xF800, 0x7E0, 0x1F); }, true},
    {"palettised_direct", test::make_palettised_display, false},
    {"palettised_blits", test::make_palettised_display, true},
};

class OnSurface : public Scenes, public ::testing::WithParamInterface<std::tuple<int, int>> {};

INSTANTIATE_TEST_SUITE_P(Fonts, OnSurface,
                         ::testing::Combine(::testing::Range(0, int(fonts().size())),
                                            ::testing::Range(0, int(std::size(targets)))),
                         [](const auto& info) {
                             return std::string(fonts()[std::size_t(std::get<0>(info.param))].name) + "_" +
                                    targets[std::get<1>(info.param)].name;
                         });

TEST_P(OnSurface, TheSceneIsThePainters)
{
    const Font& font = fonts()[std::size_t(std::get<0>(GetParam()))];
    const Target& target = targets[std::get<1>(GetParam())];
    const std::string what = std::string("scene-") + font.name + "-" + target.name;
    SDL_Surface* actual = target.make(frame_w, frame_h);
    SDL_Surface* expected = target.make(frame_w, frame_h);
    jfont_switch.blit_only = target.blits;
    draw_scene(font, what,
               [actual](sdl_jfont_font* f, const sdl_jfont_style* style, const sdl_jfont_box* box,
                        const char* text, sdl_jfont_extent* e) {
                   return sdl_jfont_draw(actual, f, style, box, text, e);
               });
    jfont_switch.blit_only = false;
    paint_scene(expected, font);
    EXPECT_EQ(test::compare(actual, expected, what), "");
    test::free_surface(actual);
    test::free_surface(expected);
}

// What the scene's places take for granted: the library's metrics of each
// font are those that the test reads in its files.
TEST_F(Scenes, TheLibrarysMetricsAreTheFiles)
{
    for (const Font& font : fonts()) {
        open(font);
        ASSERT_FALSE(HasFatalFailure());
        const Painted& p = painted[font.name];
        sdl_jfont_metrics m{-1, -1, -1, -1, -1};
        ASSERT_EQ(sdl_jfont_font_metrics(library[font.name], &m), 0) << font.name;
        EXPECT_EQ(m.full_width, p.full) << font.name;
        EXPECT_EQ(m.height, p.height()) << font.name;
        EXPECT_EQ(m.ascent, p.ascent) << font.name;
        EXPECT_EQ(m.descent, p.descent) << font.name;
    }
}

} // namespace
} // namespace file_scenes
