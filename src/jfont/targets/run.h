// What a call hands its target: the run of placed glyphs, each with its ink
// from markup, and a look, the snapshot of the style that the call draws in,
// colours included. Every target draws it in the same order: a pass of the
// effect's masks, when there is an effect, under a pass of the glyphs, so
// that no effect lands on a neighbour's ink.
#pragma once

#include "font/bitmaps.h"
#include "platform/platform.h"
#include "layout/layout.h"
#include "text/markup.h"

#include <array>
#include <cstdint>
#include <span>

// How a call draws: at which scale, with which effect, in which colours.
struct jfont_look {
    int scale = 1;         // 1 to jfont_max_scale: each font pixel a square this wide
    int effect = JFONT_EFFECT_NONE;
    SDL_Color effect_colour{0, 0, 0, SDL_ALPHA_OPAQUE};
    // Per face, whether its ink is drawn in its colour here, or in the colours
    // it was loaded with. A palettised sheet and a font file take a colour.
    std::array<bool, jfont_max_faces> coloured{};
    std::array<SDL_Color, jfont_max_faces> colour{};
};

struct jfont_run {
    std::span<jfont_placed> glyphs;
    const jfont_inks& inks; // the colours of the call's markup: a glyph's ink n > 0 is inks[n - 1]
    jfont_look look;
};

struct jfont_passes {
    int count;
    std::array<jfont_cell_kind, 2> kinds;
};

constexpr jfont_passes jfont_passes_of(const jfont_look& look)
{
    switch (look.effect) {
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

// Switches for the tests and the benchmarks alone, set before they draw.
struct jfont_switches {
    bool blit_only = false;        // surfaces take SDL's blit even where the library could write
    bool per_glyph_copies = false; // one copy a glyph through every renderer, as the software one draws
};

extern jfont_switches jfont_switch;
