// State that the program's modules share.
#pragma once

#include <SDL.h>

// The 320 x 240 x 32 display surface; absent until the video mode is set.
extern SDL_Surface* screen;

// Releases the glyph sheet, the display and the joystick, then quits SDL.
// Safe to call with any of them absent.
void sdl_app_quit();
