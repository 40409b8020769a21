// The colour of a glyph, which markup may change within a call. The blits
// and the renderer ask here, glyph by glyph, whether a glyph's ink differs
// from the last glyph's of its face, and change it their own way only then:
// the blit target's own palette, colour modulation or the vertices' colour
// through a renderer. (The direct writes map every ink of the call once, up
// front.) A palettised sheet and a font file take a colour; a true-colour
// sheet keeps its own.
#pragma once

#include "font/source.h"
#include "targets/run.h"

#include <array>
#include <cstdint>

// The colour that the face id's glyphs in ink are drawn in, in colour, or
// false for the colours the face was loaded with: ink 0 is the look's
// colour for the face, ink n the markup's n-th.
// Whether the face takes a colour at all.
inline bool jfont_takes_colour(const jfont_face& face)
{
    return face.kind == jfont_face_kind::file || face.sheet.own_count > 0;
}

inline bool jfont_colour_of(const jfont_run& run, const jfont_face& face, int id, std::uint8_t ink,
                            SDL_Color& colour)
{
    if (!jfont_takes_colour(face))
        return false;
    if (ink == 0) {
        colour = run.look.colour[id];
        return run.look.coloured[id];
    }
    const jfont_rgb c = run.inks.colours[ink - 1];
    colour = {c.r, c.g, c.b, SDL_ALPHA_OPAQUE};
    return true;
}

// What a call last drew each face's glyphs in: an ink of the run.
struct jfont_ink_pen {
    std::array<std::uint8_t, jfont_max_faces> last{};

    // Whether p is drawn in another ink than its face's last glyph; if so,
    // p's ink becomes the last.
    bool changes(const jfont_face& face, const jfont_placed& p)
    {
        if (p.glyph.face >= jfont_max_faces || p.glyph.ink == last[p.glyph.face] || !jfont_takes_colour(face))
            return false;
        last[p.glyph.face] = p.glyph.ink;
        return true;
    }
};
