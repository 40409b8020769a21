// The ink of a glyph, which markup may change within a call. The blits and
// the renderer ask here, glyph by glyph, whether a glyph's ink differs from
// the last glyph's of its sheet, and change it their own way only then: a
// palette on surfaces (as sdl_jfont_color does, so that each glyph stays one
// blit), colour modulation or the vertices' colour through a renderer. (The
// direct writes map every ink of the call once, up front.) Only a
// palettised sheet takes markup's colours; a true-colour sheet keeps its own.
#pragma once

#include "layout/layout.h"
#include "state.h"
#include "text/markup.h"

#include <array>
#include <cstdint>

// What a call last drew each sheet's glyphs in: an ink of jfont_inks.
struct jfont_ink_pen {
    std::array<std::uint8_t, jfont_sheets> last{};
};

// Whether p is to be drawn in another ink than its sheet's last glyph, and
// then in which: own when in the colour that the sheet is drawn in without
// markup, else colour. Remembers p's ink as the last.
inline bool jfont_ink_changes(jfont_ink_pen& pen, const jfont_state& state,
                              const jfont_inks& inks, const jfont_placed& p, SDL_Color& colour,
                              bool& own)
{
    if (p.glyph.sheet >= jfont_sheets)
        return false;
    std::uint8_t& last = pen.last[p.glyph.sheet];
    if (p.ink == last || state.sheets[p.glyph.sheet].own_count == 0)
        return false;
    last = p.ink;
    own = p.ink == 0;
    if (!own) {
        const jfont_rgb c = inks.colours[p.ink - 1];
        colour = {c.r, c.g, c.b, SDL_ALPHA_OPAQUE};
    }
    return true;
}

// On a surface: gives p's sheet p's ink, when it changes.
void jfont_ink_surface_glyph(jfont_ink_pen& pen, jfont_state& state, const jfont_inks& inks,
                             const jfont_placed& p);

// On a surface, after the call: gives every sheet back the colour it had
// before it.
void jfont_ink_surface_done(const jfont_ink_pen& pen, jfont_state& state);
