// The demo screen's cases of the allocation test (alloc_test.cpp).
#include "alloc_test.h"
#include "demo.h"

SDL_Surface* screen = nullptr; // the demo's objects name it; these tests draw on their own surface

namespace {

using test::NoAllocation;

const test::AllocationCase cases[] = {
    {"demo_screen_frame_0", [](SDL_Surface* s) { demo_draw(s, 0); }},
    {"demo_screen_frame_137", [](SDL_Surface* s) { demo_draw(s, 137); }},
    {"demo_screen_frame_2147483647", [](SDL_Surface* s) { demo_draw(s, 2147483647); }},
    {"demo_screen_scale_2_shadow", [](SDL_Surface* s) { demo_draw(s, 137); }, 2,
     JFONT_EFFECT_SHADOW},
};

INSTANTIATE_TEST_SUITE_P(Demo, NoAllocation, ::testing::ValuesIn(cases), test::case_name);

} // namespace
