// What the renderer path keeps, for the tests to see: the textures it made.
#pragma once

#include <SDL.h>

// The textures that the library holds on renderer r (on every renderer when
// r is null), each counted once.
int jfont_render_textures(SDL_Renderer* r);
