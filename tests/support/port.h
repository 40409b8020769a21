// The few SDL calls of the tests that differ between SDL versions, behind
// one interface as in the library: port_sdl1.cpp implements it for SDL 1.2,
// port_sdl2.cpp for SDL2, and CMake builds the one for the SDL it builds
// against. Nothing else in the tests names a call that only one SDL has.
#pragma once

#include <SDL.h>

namespace test {

// Sets n palette entries of surface from first on.
void set_colours(SDL_Surface* surface, const SDL_Color* colours, int first, int n);

// Makes the raw pixel value key of surface transparent in blits from it.
void set_key(SDL_Surface* surface, Uint32 key);

// The raw pixel value that blits from surface leave out, or false when none.
bool key_of(const SDL_Surface* surface, Uint32* key);

// An 8-bit display of w x h pixels with a palette of 256 entries, as a game
// with a palette of its own draws on: SDL 1.2's video mode (which needs
// SDL_INIT_VIDEO), or on SDL2, which has none, a surface like it.
SDL_Surface* open_8_bit_display(int w, int h);

// Frees what open_8_bit_display made; SDL_Quit frees SDL 1.2's video mode.
void close_display(SDL_Surface* display);

} // namespace test
