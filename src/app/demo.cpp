// The demo screen: the character list, the two texts about the print
// functions, the credit line and the scrolling score, redrawn every frame.
#include "demo.h"

#include "demo_texts.h"
#include "jfont.h"

namespace {

// Runs from -96 to 415 one pixel a frame, then jumps back. The mask keeps
// the low nine bits of the two's-complement count, so a negative n (after
// the counter wraps) scrolls on the same way.
int score_x(std::int32_t n) { return static_cast<int>(n & 0x1FF) - 96; }

} // namespace

void demo_draw(SDL_Surface* dst, std::int32_t n)
{
    sdl_jfont_mprint(dst, 0, 0, 40, "%s", demo_char_list.c_str());
    // The texts are their own formats; demo_texts.h proves they hold no '%'.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    sdl_jfont_mprint(dst, 24, 48, 26, demo_text_a.c_str());
    sdl_jfont_mprint(dst, 24, 88, 26, demo_text_b.c_str());
    sdl_jfont_print(dst, 16, 224, demo_credit.c_str());
#pragma GCC diagnostic pop
    sdl_jfont_print(dst, score_x(n), 192, demo_score_format, static_cast<int>(n));
}
