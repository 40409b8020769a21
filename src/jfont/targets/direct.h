// Writing a call's placed glyphs straight into a surface's pixels from their
// sheets' ink masks: the very pixels that the surface target's blits draw,
// without SDL's blitter. The surface target chooses it for each call.
#pragma once

#include "layout/layout.h"
#include "state.h"
#include "text/markup.h"

#include <span>

// Draws the glyphs on dst as the surface target's blits would, and gives
// true; or draws nothing and gives false where it cannot match them (a
// destination that is not a plain software surface, a sheet whose ink is
// not one colour, the state's blit_only), for the blits to draw. Each
// glyph is in its ink of inks.
bool jfont_draw_direct(SDL_Surface* dst, std::span<const jfont_placed> glyphs,
                       const jfont_state& state, const jfont_inks& inks);
