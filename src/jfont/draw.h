// The one blit path: every glyph that any print function draws on a
// surface, and every effect drawn under one, is copied from its sheet or its
// sheet's cache here (render.cpp draws the same through a renderer).
#pragma once

#include "cell_cache.h"
#include "glyph.h"
#include "jfont.h"
#include "layout.h"
#include "style.h"

#include <SDL.h>

#include <cstdint>

// The pixels from one unit to the next, across and down.
inline int jfont_advance() { return jfont_cell * jfont_scale; }

// The sheet that glyphs of id come from; null when it is not loaded.
SDL_Surface* jfont_sheet_of(jfont_sheet_id id);

// Whether a glyph at (x, y) may be drawn: within the 16 bits of SDL 1.2's
// SDL_Rect, on SDL2 too, by surface and by renderer alike.
inline bool jfont_in_reach(std::int64_t x, std::int64_t y)
{
    return x >= INT16_MIN && x <= INT16_MAX && y >= INT16_MIN && y <= INT16_MAX;
}

// Blits the glyph's cell with its top-left corner at (x, y) of dst; clipped
// at dst's edges, nothing when its sheet is absent.
void jfont_blit_glyph(SDL_Surface* dst, const jfont_glyph& glyph, std::int64_t x, std::int64_t y);

// Blits the glyph as jfont_blit_glyph does, at the scale of glyphs, a
// source of scaled cells (at scale 1 the cell comes from the sheet itself):
// how glyphs are drawn when a scale or an effect is set.
void jfont_blit_styled(SDL_Surface* dst, const jfont_cell_source& glyphs, const jfont_glyph& glyph,
                       std::int64_t x, std::int64_t y);

// Blits the effect of the glyph whose top-left corner is at (x, y), from
// masks, a source of outlines or shadows.
void jfont_blit_effect(SDL_Surface* dst, const jfont_cell_source& masks, const jfont_glyph& glyph,
                       std::int64_t x, std::int64_t y);

// The source of the current effect's masks at the current scale.
jfont_cell_source jfont_effect_source();

// Lays text out from (x, y) with policy and draws it on dst as jfont_draw
// does when a scale or an effect is set: first every glyph's effect, if one
// is set, then every glyph, so that no effect lands on a neighbour's ink.
// Returns the number of lines. Defined in draw_styled.cpp for the decoders
// and policies that the print functions use.
template <typename Decoder, typename Policy>
int jfont_draw_styled(SDL_Surface* dst, std::int64_t x, std::int64_t y, Decoder text,
                      const Policy& policy);

// Lays text out from (x, y) with policy and draws it on dst. Returns the
// number of lines. With neither a scale nor an effect set the glyphs go from
// their sheets as they always have.
// NOTE: the styled passes live in a file of their own, so that the plain
// loop is the only one in each print function's file: beside them, the
// compiler no longer inlined the UTF-8 decoder into it, and every glyph
// paid a call.
template <typename Decoder, typename Policy>
int jfont_draw(SDL_Surface* dst, std::int64_t x, std::int64_t y, Decoder text,
               const Policy& policy)
{
    if (!dst)
        return 0;
    if (jfont_scale > 1 || jfont_effect != JFONT_EFFECT_NONE)
        return jfont_draw_styled(dst, x, y, text, policy);
    return jfont_lay_out(text, policy, x, y, jfont_advance(),
                         [dst](const jfont_glyph& g, std::int64_t pen_x, std::int64_t pen_y) {
                             jfont_blit_glyph(dst, g, pen_x, pen_y);
                         });
}
