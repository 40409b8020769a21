// The renderer's cases of the allocation test (alloc_test.cpp): once the
// first draw has made the textures, drawing through SDL's software renderer
// allocates nothing either, at a scale, with an effect and in boxes too.
// NOTE: not where a scaled glyph crosses the target's edge: SDL2's software
// renderer scales such a copy through a surface that it makes for it.
#include "alloc_test.h"
#include "jfont.h"
#include "support/surfaces.h"

#include <string>

namespace {

using test::NoAllocation;

// The one renderer of the cases, on the test's surface, made at its first draw.
SDL_Renderer* renderer_on(SDL_Surface* s)
{
    static SDL_Renderer* const r = SDL_CreateSoftwareRenderer(s);
    return r;
}

const std::string all_codes = test::every_code();

const test::AllocationCase cases[] = {
    {"render_mprint_every_code",
     [](SDL_Surface* s) {
         sdl_jfont_render_mprint(renderer_on(s), -3, -3, 26, "%s", all_codes.c_str());
         test::flush(renderer_on(s));
     }},
    {"render_print_utf8_mixed_text",
     [](SDL_Surface* s) {
         sdl_jfont_render_print_utf8(renderer_on(s), 0, 100, "%s", test::utf8_mix.c_str());
         test::flush(renderer_on(s));
     }},
    // NOTE: coloured once, before the counted draws, as on surfaces.
    {"render_mprint_utf8_in_colour",
     [](SDL_Surface* s) {
         static const int coloured = sdl_jfont_color(255, 216, 0);
         sdl_jfont_render_mprint_utf8(renderer_on(s), 0, 64 + coloured, 7, "%s", test::utf8_mix.c_str());
         test::flush(renderer_on(s));
     }},
    {"render_box_utf8_scale_2_outline",
     [](SDL_Surface* s) {
         sdl_jfont_render_box_utf8(renderer_on(s), &test::box, JFONT_ALIGN_CENTER, "%s",
                                   test::dialogue);
         test::flush(renderer_on(s));
     },
     2, JFONT_EFFECT_OUTLINE},
    {"render_mprint_8_lines_scale_3_shadow",
     [](SDL_Surface* s) {
         sdl_jfont_render_mprint(renderer_on(s), 0, 0, 13, "%.104s", all_codes.c_str());
         test::flush(renderer_on(s));
     },
     3, JFONT_EFFECT_SHADOW},
    // NOTE: in two colours, neither of them white: SDL's software renderer
    // rebuilds, and allocates, the colour map of a texture's blits whenever
    // its colour turns from white (no modulation) to another or back.
#if defined(JFONT_X11_MISC_DIR)
    {"render_file_font_box_in_two_colours_scale_2_outline",
     [](SDL_Surface* s) {
         sdl_jfont_style style = test::dialogue_style(2, JFONT_EFFECT_OUTLINE);
         style.color = {80, 200, 255, 255};
         sdl_jfont_render(renderer_on(s), NoAllocation::file_font, &style, &test::dialogue_box,
                          test::marked_dialogue, nullptr);
         test::flush(renderer_on(s));
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Renderer, NoAllocation, ::testing::ValuesIn(cases), test::case_name);

} // namespace
