// Drawing a call's placed glyphs on a surface, each one blit from its sheet
// or from its sheet's store of scaled cells and masks.
#pragma once

#include "layout/layout.h"
#include "state.h"
#include "text/markup.h"

#include <span>

// Draws the glyphs on dst with the state's sheets and settings, each in its
// ink of inks (the call's markup; none when it has no colours). A glyph
// whose cell SDL cannot make is left undrawn, with its effect.
void jfont_draw_on_surface(SDL_Surface* dst, std::span<jfont_placed> glyphs, jfont_state& state,
                           const jfont_inks& inks);
