// Every blit that the library makes, counted on SDL 1.2 and SDL2: a test
// that links this file links with --wrap=SDL_UpperBlit,--wrap=SDL_LowerBlit,
// so that the library's calls of SDL's two blits come here first.
#include "port.h"

extern "C" int __real_SDL_UpperBlit(SDL_Surface*, SDL_Rect*, SDL_Surface*, SDL_Rect*);
extern "C" int __real_SDL_LowerBlit(SDL_Surface*, SDL_Rect*, SDL_Surface*, SDL_Rect*);

namespace {

long made = 0;

} // namespace

extern "C" int __wrap_SDL_UpperBlit(SDL_Surface* src, SDL_Rect* from, SDL_Surface* dst,
                                    SDL_Rect* to)
{
    ++made;
    return __real_SDL_UpperBlit(src, from, dst, to);
}

extern "C" int __wrap_SDL_LowerBlit(SDL_Surface* src, SDL_Rect* from, SDL_Surface* dst,
                                    SDL_Rect* to)
{
    ++made;
    return __real_SDL_LowerBlit(src, from, dst, to);
}

namespace test {

long blits() { return made; }
void reset_blits() { made = 0; }

} // namespace test
