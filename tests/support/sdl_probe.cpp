// A test-only preload library (LD_PRELOAD) that watches the unchanged
// jfont-demo through the SDL 1.2 calls it makes, and scripts its input.
// Set by environment variables, all optional:
//
//   JFONT_PROBE_REPORT=file      at exit, "name value" lines:
//                                the count of each watched call, cpu_us, wall_us
//   JFONT_PROBE_EVENTS=n         at the first poll, queue n other events
//                                (Escape key, mouse click, user event) and
//                                then a window close; 0 queues just the close
//   JFONT_PROBE_QUIT_AT=k        queue a window close right after present k
//   JFONT_PROBE_FAIL_VIDEO=1     SDL_SetVideoMode returns no surface
//   JFONT_PROBE_JOYSTICK=b       attach a virtual joystick with b buttons
//   JFONT_PROBE_PRESS=btn@k,...  hold button btn from present k on (0: from
//                                start-up, before the first frame)
//   JFONT_PROBE_FRAMES=dir       save presented images as dir/present-K.bmp,
//   JFONT_PROBE_SAVE=k,k,...     for these presents (1 is the first)
//   JFONT_PROBE_TIMES=file       one line per present: CLOCK_MONOTONIC in ns
//
// Virtual joysticks are SDL2's: the SDL 1.2 layer runs over SDL2, and its
// joystick 0 is the one attached here before SDL_Init.
#include <SDL.h>

#include <dlfcn.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The real functions, from the SDL 1.2 layer and from SDL2 underneath it.
void* sdl12()
{
    static void* handle = dlopen("libSDL-1.2.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return handle;
}

void* sdl2()
{
    static void* handle = dlopen("libSDL2-2.0.so.0", RTLD_LAZY);
    return handle;
}

template <typename F>
F real(const char* name)
{
    void* f = dlsym(sdl12(), name);
    if (!f) {
        std::fprintf(stderr, "sdl_probe: no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

template <typename F>
F real2(const char* name)
{
    void* f = sdl2() ? dlsym(sdl2(), name) : nullptr;
    if (!f) {
        std::fprintf(stderr, "sdl_probe: no SDL2 %s\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

struct Counts {
    long init, set_video_mode, joystick_open, rw_from_file, load_bmp, show_cursor, poll,
        delivered, present, fill, blit, joystick_update, quit;
};
Counts counts{};

struct Press {
    int button;
    long at;
};
std::vector<Press> presses;
std::vector<long> saves;
void* virtual_joystick = nullptr; // SDL2's handle of it
bool events_queued = false;
bool reported = false;
std::int64_t started_ns = 0;

std::int64_t now_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

long env_long(const char* name, long fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::vector<long> env_list(const char* name)
{
    std::vector<long> out;
    for (const char* v = std::getenv(name); v && *v;) {
        char* end;
        out.push_back(std::strtol(v, &end, 10));
        v = *end ? end + 1 : end;
    }
    return out;
}

void press_due(long present)
{
    if (!virtual_joystick)
        return;
    using SetButton = int (*)(void*, int, Uint8);
    static auto set_button = real2<SetButton>("SDL_JoystickSetVirtualButton");
    for (const Press& p : presses)
        if (p.at == present)
            set_button(virtual_joystick, p.button, 1);
}

void push(Uint8 type)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_KEYDOWN) {
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_ESCAPE;
    } else if (type == SDL_MOUSEBUTTONDOWN) {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
    }
    real<int (*)(SDL_Event*)>("SDL_PushEvent")(&e);
}

void report()
{
    if (reported)
        return;
    reported = true;
    const char* path = std::getenv("JFONT_PROBE_REPORT");
    if (!path || counts.init == 0) // a process that never used SDL, such as a wrapper
        return;
    FILE* f = std::fopen(path, "w");
    if (!f)
        return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long cpu_us = usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec +
                        usage.ru_stime.tv_sec * 1000000L + usage.ru_stime.tv_usec;
    std::fprintf(f,
                 "init %ld\nset_video_mode %ld\njoystick_open %ld\nrw_from_file %ld\n"
                 "load_bmp %ld\nshow_cursor %ld\npoll %ld\ndelivered %ld\npresent %ld\n"
                 "fill %ld\nblit %ld\njoystick_update %ld\nquit %ld\ncpu_us %ld\nwall_us %lld\n",
                 counts.init, counts.set_video_mode, counts.joystick_open, counts.rw_from_file,
                 counts.load_bmp, counts.show_cursor, counts.poll, counts.delivered,
                 counts.present, counts.fill, counts.blit, counts.joystick_update, counts.quit,
                 cpu_us, static_cast<long long>((now_ns() - started_ns) / 1000));
    std::fclose(f);
}

struct AtExit {
    AtExit() { started_ns = now_ns(); }
    ~AtExit() { report(); }
} at_exit;

} // namespace

extern "C" {

int SDL_Init(Uint32 flags)
{
    ++counts.init;
    const long buttons = env_long("JFONT_PROBE_JOYSTICK", 0);
    int device = -1;
    if (buttons > 0) {
        using Attach = int (*)(int, int, int, int);
        device = real2<Attach>("SDL_JoystickAttachVirtual")(1 /* game controller */, 0,
                                                             int(buttons), 0);
    }
    const int result = real<int (*)(Uint32)>("SDL_Init")(flags);
    if (result == 0 && device >= 0) {
        virtual_joystick = real2<void* (*)(int)>("SDL_JoystickOpen")(device);
        const char* spec = std::getenv("JFONT_PROBE_PRESS");
        for (const char* p = spec; p && *p;) {
            char* end;
            Press press{int(std::strtol(p, &end, 10)), 0};
            if (*end == '@')
                press.at = std::strtol(end + 1, &end, 10);
            presses.push_back(press);
            p = *end ? end + 1 : end;
        }
        press_due(0);
    }
    return result;
}

SDL_Surface* SDL_SetVideoMode(int w, int h, int bpp, Uint32 flags)
{
    ++counts.set_video_mode;
    if (env_long("JFONT_PROBE_FAIL_VIDEO", 0))
        return nullptr;
    return real<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode")(w, h, bpp, flags);
}

SDL_Joystick* SDL_JoystickOpen(int index)
{
    ++counts.joystick_open;
    return real<SDL_Joystick* (*)(int)>("SDL_JoystickOpen")(index);
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode)
{
    ++counts.rw_from_file;
    return real<SDL_RWops* (*)(const char*, const char*)>("SDL_RWFromFile")(file, mode);
}

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* src, int freesrc)
{
    ++counts.load_bmp;
    return real<SDL_Surface* (*)(SDL_RWops*, int)>("SDL_LoadBMP_RW")(src, freesrc);
}

int SDL_ShowCursor(int toggle)
{
    ++counts.show_cursor;
    return real<int (*)(int)>("SDL_ShowCursor")(toggle);
}

int SDL_PollEvent(SDL_Event* event)
{
    ++counts.poll;
    static auto poll = real<int (*)(SDL_Event*)>("SDL_PollEvent");
    const long queued = env_long("JFONT_PROBE_EVENTS", -1);
    if (!events_queued && queued >= 0) {
        events_queued = true;
        SDL_Event drop;
        while (poll(&drop)) { // start from an empty queue, so that counts are exact
        }
        const Uint8 others[] = {SDL_KEYDOWN, SDL_MOUSEBUTTONDOWN, SDL_USEREVENT};
        for (long i = 0; i < queued; ++i)
            push(others[i % 3]);
        push(SDL_QUIT);
    }
    const int got = poll(event);
    counts.delivered += got != 0;
    return got;
}

void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    real<void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32)>("SDL_UpdateRect")(screen, x, y,
                                                                                   w, h);
    const long k = ++counts.present;
    if (const char* times = std::getenv("JFONT_PROBE_TIMES")) {
        static FILE* f = std::fopen(times, "w");
        if (f)
            std::fprintf(f, "%lld\n", static_cast<long long>(now_ns()));
    }
    if (const char* dir = std::getenv("JFONT_PROBE_FRAMES")) {
        if (saves.empty())
            saves = env_list("JFONT_PROBE_SAVE");
        for (long s : saves)
            if (s == k) {
                const std::string path = std::string(dir) + "/present-" + std::to_string(k) + ".bmp";
                real<int (*)(SDL_Surface*, SDL_RWops*, int)>("SDL_SaveBMP_RW")(
                    screen,
                    real<SDL_RWops* (*)(const char*, const char*)>("SDL_RWFromFile")(path.c_str(),
                                                                                     "wb"),
                    1);
            }
    }
    if (env_long("JFONT_PROBE_QUIT_AT", -1) == k)
        push(SDL_QUIT);
    press_due(k);
}

int SDL_FillRect(SDL_Surface* dst, SDL_Rect* rect, Uint32 color)
{
    ++counts.fill;
    return real<int (*)(SDL_Surface*, SDL_Rect*, Uint32)>("SDL_FillRect")(dst, rect, color);
}

int SDL_UpperBlit(SDL_Surface* src, SDL_Rect* from, SDL_Surface* dst, SDL_Rect* to)
{
    ++counts.blit;
    static auto blit = real<int (*)(SDL_Surface*, SDL_Rect*, SDL_Surface*, SDL_Rect*)>(
        "SDL_UpperBlit");
    return blit(src, from, dst, to);
}

void SDL_JoystickUpdate(void)
{
    ++counts.joystick_update;
    real<void (*)()>("SDL_JoystickUpdate")();
}

void SDL_Quit(void)
{
    ++counts.quit;
    real<void (*)()>("SDL_Quit")();
}

} // extern "C"
