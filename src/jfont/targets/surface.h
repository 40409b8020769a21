// Drawing a run on a surface: written straight into its pixels where the
// direct target can (direct.h), else each glyph one blit from its face's
// sheet or from the font's store of scaled cells and masks (blit_store.h).
#pragma once

#include "font/source.h"
#include "targets/blit_store.h"
#include "targets/run.h"

// Draws the run on dst from the source's faces. A glyph whose cell SDL
// cannot make is left undrawn, with its effect, and its face in the run
// becomes jfont_no_face; then false, with SDL's error saying why.
bool jfont_draw_on_surface(SDL_Surface* dst, jfont_run& run, const jfont_source& source,
                           jfont_blit_store& store);
