// Writing a run straight into a surface's pixels from its faces' ink bits:
// the very pixels that the surface target's blits draw, without SDL's
// blitter. The surface target chooses it for each call.
#pragma once

#include "font/source.h"
#include "targets/run.h"

// Draws the run on dst as the surface target's blits would, and gives
// true; or draws nothing and gives false where it cannot match them (a
// destination that is not a plain software surface, a face whose ink is
// not one value, the blit_only switch), for the blits to draw.
bool jfont_draw_direct(SDL_Surface* dst, const jfont_run& run, const jfont_source& source);
