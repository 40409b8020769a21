// The loaded glyph sheet, shared by the loader and the print functions.
#pragma once

#include <SDL.h>

// Absent (null) until a sheet has been loaded, and after sdl_jfont_quit.
extern SDL_Surface* jfont_sheet;
