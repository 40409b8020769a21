// Linked into jfont-demo-captured, the unchanged demo with its presents
// wrapped (-Wl,--wrap=SDL_UpdateRect): where no preload library can watch
// it (Windows), this saves what it presents, as the probe does, and ends it.
// Set by environment variables, the probe's names:
//
//   JFONT_PROBE_FRAMES=dir       save presented images as dir/present-K.bmp,
//   JFONT_PROBE_SAVE=k,k,...     for these presents (1 is the first)
//   JFONT_PROBE_QUIT_AT=k        queue a window close right after present k
#include <SDL.h>

#include <cstdlib>
#include <string>

extern "C" void __real_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h);

namespace {

long presents = 0;

// Whether k is in the comma-separated list of the variable name.
bool listed(const char* name, long k)
{
    for (const char* v = std::getenv(name); v && *v;) {
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        if (end == v)
            return false;
        if (n == k)
            return true;
        v = *end == ',' ? end + 1 : end;
    }
    return false;
}

} // namespace

extern "C" void __wrap_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    __real_SDL_UpdateRect(screen, x, y, w, h);
    const long k = ++presents;
    const char* dir = std::getenv("JFONT_PROBE_FRAMES");
    if (dir && listed("JFONT_PROBE_SAVE", k))
        SDL_SaveBMP(screen, (std::string(dir) + "/present-" + std::to_string(k) + ".bmp").c_str());
    if (listed("JFONT_PROBE_QUIT_AT", k)) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}
