// Several fonts and styles at once: two fonts, the shipped sheets and the
// tests' fixture, each in three styles (zeroed; scale 2 in a colour with an
// outline; scale 3 with a shadow, colour markup and spaced lines in a box
// that wraps), drawn call after call on one surface, font and style changing
// at every call, and the whole frame held against the tests' own painting
// of it from the sheets' pixels, on destinations of four formats; the same
// frame again in the reverse order, with every cell already made. Each
// call's extent is what the test lays out, drawn and measured.
// fonts_render_test.cpp draws the frame through renderers.
#include "fonts_test.h"

#include <gtest/gtest.h>

#include <string>

namespace fonts {
namespace {

// A surface that the frame is drawn on, made filled with navy: the
// display's 32-bit format, 24 and 16 bits, or 8 with a palette of its own.
struct Destination {
    const char* name;
    SDL_Surface* (*make)(int w, int h);
};

SDL_Surface* make_navy(int w, int h, int bits, Uint32 r, Uint32 g, Uint32 b)
{
    SDL_Surface* s = test::create_surface(w, h, bits, r, g, b, 0);
    test::fill_rect(s, nullptr, test::map_rgb(s, 0, 0, 128));
    return s;
}

const Destination destinations[] = {
    {"xrgb8888", test::make_display},
    {"rgb888", [](int w, int h) { return make_navy(w, h, 24, 0xFF0000, 0xFF00, 0xFF); }},
    {"rgb565", [](int w, int h) { return make_navy(w, h, 16, 0xF800, 0x7E0, 0x1F); }},
    {"palettised", test::make_palettised_display},
};

TEST_F(Fonts, TwoFontsInThreeStylesDrawOneFrameOnASurface)
{
    for (const Destination& d : destinations)
        for (const bool reversed : {false, true}) {
            const std::string what =
                std::string("fonts-") + d.name + (reversed ? "-reversed" : "-in-order");
            SCOPED_TRACE(what);
            SDL_Surface* actual = d.make(frame_w, frame_h);
            SDL_Surface* expected = d.make(frame_w, frame_h);
            draw_frame(in_order(reversed), what,
                       [actual](sdl_jfont_font* font, const sdl_jfont_style* style,
                                const sdl_jfont_box* box, const char* text, sdl_jfont_extent* e) {
                           return sdl_jfont_draw(actual, font, style, box, text, e);
                       });
            paint_frame(expected, in_order(reversed));
            EXPECT_EQ(test::compare(actual, expected, what), "");
            test::free_surface(actual);
            test::free_surface(expected);
        }
}

// What the painter takes for granted: cells of 8 pixels, and each call
// measured as the test lays it out, whichever font measures it.
TEST_F(Fonts, MeasureWhatTheTestLaysOut)
{
    for (const Font f : {shipped, fixture}) {
        sdl_jfont_metrics m{-1, -1, -1, -1, -1};
        ASSERT_EQ(sdl_jfont_font_metrics(opened[f], &m), 0) << font_names[f];
        EXPECT_EQ(m.half_width, 8) << font_names[f];
        EXPECT_EQ(m.full_width, 8) << font_names[f];
        EXPECT_EQ(m.height, 8) << font_names[f];
        EXPECT_EQ(m.ascent, 8) << font_names[f];
        EXPECT_EQ(m.descent, 0) << font_names[f];
    }
    for (const Call& call : calls)
        for (const Font f : {shipped, fixture}) {
            const sdl_jfont_style style = library_style(styles[call.style]);
            const sdl_jfont_box box = box_of(call);
            const std::string text = utf8(call.text);
            sdl_jfont_extent extent{-1, -1, -1, -1, -1, -1, -1};
            EXPECT_EQ(sdl_jfont_measure(opened[f], &style, &box, text.c_str(), &extent), 0)
                << call.name << " measured by font " << font_names[f] << ": " << SDL_GetError();
            EXPECT_EQ(same_extent(call, extent), "") << "measured by font " << font_names[f];
        }
}

} // namespace
} // namespace fonts
