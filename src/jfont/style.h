// The scale and the effect that every print function draws with, as
// sdl_jfont_scale and sdl_jfont_effect set them.
#pragma once

#include <SDL.h>

inline constexpr int jfont_max_scale = 8;

extern int jfont_scale;              // 1 to jfont_max_scale: each sheet pixel a square this wide
extern int jfont_effect;             // a JFONT_EFFECT_ value
extern SDL_Color jfont_effect_colour;

// Makes the caches of cells that the current scale and effect draw from,
// for the sheets loaded now: called whenever a sheet is loaded or freed.
void jfont_sheets_changed();
