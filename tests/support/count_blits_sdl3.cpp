// Every blit that the library makes, counted on SDL3: a test that links this
// file links with --wrap=SDL_BlitSurface,--wrap=SDL_BlitSurfaceUnchecked, so
// that the library's calls of SDL3's two blits come here first.
#include "port.h"

extern "C" bool __real_SDL_BlitSurface(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const SDL_Rect*);
extern "C" bool __real_SDL_BlitSurfaceUnchecked(SDL_Surface*, const SDL_Rect*, SDL_Surface*,
                                                const SDL_Rect*);

namespace {

long made = 0;

} // namespace

extern "C" bool __wrap_SDL_BlitSurface(SDL_Surface* src, const SDL_Rect* from, SDL_Surface* dst,
                                       const SDL_Rect* to)
{
    ++made;
    return __real_SDL_BlitSurface(src, from, dst, to);
}

extern "C" bool __wrap_SDL_BlitSurfaceUnchecked(SDL_Surface* src, const SDL_Rect* from,
                                                SDL_Surface* dst, const SDL_Rect* to)
{
    ++made;
    return __real_SDL_BlitSurfaceUnchecked(src, from, dst, to);
}

namespace test {

long blits() { return made; }
void reset_blits() { made = 0; }

} // namespace test
