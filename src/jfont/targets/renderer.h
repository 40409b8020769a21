// Drawing a run through a renderer (SDL2, SDL3): each glyph one copy of its
// cell from a texture of its face, n times as large at scale n, and its
// effect one copy more from a texture of the effect's masks, in the same
// passes as on surfaces. The textures are the font's cache (textures.h).
#pragma once

#include "font/source.h"
#include "targets/run.h"
#include "targets/textures.h"

// Draws the run through r, which must not be null, from the source's
// faces, making the textures that cache lacks on r. False, with SDL's error
// set, when SDL refused a texture that the run needed: the glyphs that
// would have come from it are not drawn.
bool jfont_draw_through_renderer(SDL_Renderer* r, const jfont_run& run, const jfont_source& source,
                                 jfont_textures& cache);
