// The few SDL calls that differ between SDL versions, behind one interface:
// port_sdl1.cpp implements it for SDL 1.2 and port_sdl2.cpp for SDL2; CMake
// builds the one for the SDL it builds against. Nothing else in the library
// names a call that only one SDL has.
#pragma once

#include <SDL.h>

#include <cstdio>

// Makes the raw pixel value key of sheet transparent in blits from it.
void jfont_set_key(SDL_Surface* sheet, Uint32 key);

// The raw pixel value that blits from sheet leave out, or false when none.
bool jfont_get_key(const SDL_Surface* sheet, Uint32* key);

// A stream that reads the open file and closes it when the stream is closed;
// null (the file closed) when SDL cannot make one.
SDL_RWops* jfont_stream_from_file(std::FILE* file);

// Sets n palette entries of sheet from first on, so that blits from it use them.
void jfont_set_colours(SDL_Surface* sheet, const SDL_Color* colours, int first, int n);

// A w x h surface in sheet's pixel format, with its palette, colour key and
// alpha, so that a blit from it draws as one from sheet would; null when SDL
// cannot make it.
SDL_Surface* jfont_create_like(const SDL_Surface* sheet, int w, int h);

// A w x h 8-bit palettised surface; null when SDL cannot make it.
SDL_Surface* jfont_create_palettised(int w, int h);
