// Changing a glyph's ink on a surface: through its sheet's palette, for the
// scale that the call draws at.
#include "targets/ink.h"
#include "sheets/sheet.h"

void jfont_ink_surface_glyph(jfont_ink_pen& pen, jfont_state& state, const jfont_inks& inks,
                             const jfont_placed& p)
{
    SDL_Color colour;
    bool own;
    if (jfont_ink_changes(pen, state, inks, p, colour, own))
        jfont_ink_sheet(state.sheets[p.glyph.sheet], own ? nullptr : &colour, state.style.scale);
}

void jfont_ink_surface_done(const jfont_ink_pen& pen, jfont_state& state)
{
    for (int id = 0; id < jfont_sheets; ++id)
        if (pen.last[id] != 0)
            jfont_ink_sheet(state.sheets[id], nullptr, state.style.scale);
}
