// What every target draws of a call, in the same order: a pass of the
// effect's masks, when an effect is set, under a pass of the glyphs, so that
// no effect lands on a neighbour's ink.
#pragma once

#include "jfont.h"
#include "sheets/cells.h"
#include "state.h"

#include <array>
#include <cstdint>

struct jfont_passes {
    int count;
    std::array<jfont_cell_kind, 2> kinds;
};

constexpr jfont_passes jfont_passes_of(const jfont_style& style)
{
    switch (style.effect) {
    case JFONT_EFFECT_OUTLINE: return {2, {jfont_cell_kind::outline, jfont_cell_kind::glyph}};
    case JFONT_EFFECT_SHADOW: return {2, {jfont_cell_kind::shadow, jfont_cell_kind::glyph}};
    }
    return {1, {jfont_cell_kind::glyph}};
}

// Whether a glyph at (x, y) is drawn: within the 16 bits of SDL 1.2's
// SDL_Rect, on every SDL and by every target alike.
constexpr bool jfont_in_reach(std::int64_t x, std::int64_t y)
{
    return x >= INT16_MIN && x <= INT16_MAX && y >= INT16_MIN && y <= INT16_MAX;
}
