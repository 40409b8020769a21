// The tests' SDL calls that differ between SDL versions, on SDL 1.2.
#include "port.h"

namespace test {

void set_colours(SDL_Surface* surface, const SDL_Color* colours, int first, int n)
{
    SDL_SetColors(surface, const_cast<SDL_Color*>(colours), first, n);
}

void set_key(SDL_Surface* surface, Uint32 key) { SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key); }

bool key_of(const SDL_Surface* surface, Uint32* key)
{
    *key = surface->format->colorkey;
    return (surface->flags & SDL_SRCCOLORKEY) != 0;
}

SDL_Surface* open_8_bit_display(int w, int h)
{
    return SDL_SetVideoMode(w, h, 8, SDL_SWSURFACE | SDL_HWPALETTE);
}

void close_display(SDL_Surface*) {}

} // namespace test
