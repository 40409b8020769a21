// The demo screen, redrawn in full every frame.
#pragma once

#include <SDL.h>
#include <cstdint>

// Draws the demo's texts and the score counter for frame n onto dst.
void demo_draw(SDL_Surface* dst, std::int32_t n);
