// The colour that sdl_jfont_color has given a sheet's glyphs, for the
// drawing paths that do not draw from the sheet's palette (textures).
#pragma once

#include "glyph.h"

#include <SDL.h>

// Whether sdl_jfont_color has coloured the glyphs of sheet id (a loaded,
// palettised sheet, not reset or loaded again since), and in which colour:
// every pixel but the transparent ones then draws in ink.
bool jfont_glyph_colour(jfont_sheet_id id, SDL_Color* ink);
