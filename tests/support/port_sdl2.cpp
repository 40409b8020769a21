// The tests' SDL calls that differ between SDL versions, on SDL2.
#include "port.h"

namespace test {

void set_colours(SDL_Surface* surface, const SDL_Color* colours, int first, int n)
{
    SDL_SetPaletteColors(surface->format->palette, colours, first, n);
}

void set_key(SDL_Surface* surface, Uint32 key) { SDL_SetColorKey(surface, SDL_TRUE, key); }

bool key_of(const SDL_Surface* surface, Uint32* key)
{
    *key = 0;
    return SDL_GetColorKey(const_cast<SDL_Surface*>(surface), key) == 0;
}

SDL_Surface* open_8_bit_display(int w, int h)
{
    return SDL_CreateRGBSurface(0, w, h, 8, 0, 0, 0, 0);
}

void close_display(SDL_Surface* display) { SDL_FreeSurface(display); }

} // namespace test
