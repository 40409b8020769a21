// A test-only preload library (LD_PRELOAD) that watches the unchanged
// jfont-demo through the SDL 1.2 calls it makes, and scripts its input.
// Set by environment variables, all optional:
//
//   JFONT_PROBE_REPORT=file      at exit, "name value" lines:
//                                the count of each watched call, cpu_us, wall_us,
//                                and start_ns: when the probe was loaded, just
//                                before main, on the clock of JFONT_PROBE_TIMES;
//                                dropped: events that SDL's full queue refused;
//                                delivered: the probe's events that polls gave;
//                                sdl_own: the events that SDL queued itself
//                                (start-up's), which polls gave too
//   JFONT_PROBE_EVENTS=n         at the first poll, queue n other events
//                                (Escape key, mouse click, user event) and
//                                then a window close; 0 queues just the close
//   JFONT_PROBE_QUIT_AT=k        queue a window close right after present k
//                                (after that present's motion events)
//   JFONT_PROBE_MOTION=m,f       right after each of presents 1 to f, queue m
//                                mouse-motion events, as a moving mouse sends
//   JFONT_PROBE_FAIL_VIDEO=1     SDL_SetVideoMode returns no surface
//   JFONT_PROBE_JOYSTICK=b       attach a virtual joystick with b buttons
//   JFONT_PROBE_PRESS=btn@k,...  hold button btn from present k on (0: from
//                                start-up, before the first frame)
//   JFONT_PROBE_FRAMES=dir       save presented images as dir/present-K.bmp,
//   JFONT_PROBE_SAVE=k,k,...     for these presents (1 is the first)
//   JFONT_PROBE_TIMES=file       one line per present: CLOCK_MONOTONIC in ns
//   JFONT_PROBE_LOG=file         one line per watched call the program makes
//                                (not blits, nor SDL's calls to itself), in
//                                order, with the arguments that matter; the
//                                surfaces are named "display" (the video mode's),
//                                "bmp" (a loaded BMP), "other" or "null"
//
// Virtual joysticks are SDL2's: the SDL 1.2 layer runs over SDL2, and its
// joystick 0 is the one attached here before SDL_Init.
#include <SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/resource.h>

#include <array>
#include <cstdarg>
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
        delivered, sdl_own, dropped, present, fill, blit, joystick_update, quit;
};
Counts counts{};

// The probe's events still in SDL's queue, by type: what a poll gives
// beyond them, SDL queued itself.
std::array<long, 256> pending{};

struct Press {
    int button;
    long at;
};
std::vector<Press> presses;
std::vector<long> saves;
void* virtual_joystick = nullptr; // SDL2's handle of it
SDL_Surface* display = nullptr;
std::vector<SDL_Surface*> bmps;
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

// Watched calls in progress: calls that SDL makes to itself from inside a
// watched call (SDL_Quit frees the display surface) are not the program's.
int depth = 0;
struct Call {
    Call() { ++depth; }
    ~Call() { --depth; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
};

// Appends one line to the call log, if there is one and the call is the
// program's own.
__attribute__((format(printf, 1, 2))) void log_call(const char* format, ...)
{
    if (depth != 1)
        return;
    static FILE* f = [] {
        const char* path = std::getenv("JFONT_PROBE_LOG");
        FILE* file = path ? std::fopen(path, "w") : nullptr;
        if (file)
            std::setvbuf(file, nullptr, _IOLBF, 0); // keep what was seen before a crash
        return file;
    }();
    if (!f)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(f, format, args);
    va_end(args);
    std::fputc('\n', f);
}

const char* surface_name(const SDL_Surface* s)
{
    if (!s)
        return "null";
    if (s == display)
        return "display";
    for (const SDL_Surface* b : bmps)
        if (s == b)
            return "bmp";
    return "other";
}

std::string event_name(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN: return "SDL_KEYDOWN";
    case SDL_MOUSEMOTION: return "SDL_MOUSEMOTION";
    case SDL_MOUSEBUTTONDOWN: return "SDL_MOUSEBUTTONDOWN";
    case SDL_JOYBUTTONDOWN: return "SDL_JOYBUTTONDOWN";
    case SDL_QUIT: return "SDL_QUIT";
    case SDL_USEREVENT: return "SDL_USEREVENT";
    default: return std::to_string(e.type);
    }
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
    } else if (type == SDL_MOUSEMOTION) {
        static Uint16 x = 0;
        e.motion.x = x = Uint16((x + 1) % 320); // a mouse sweeping across the window
        e.motion.y = 120;
        e.motion.xrel = 1;
    }
    if (real<int (*)(SDL_Event*)>("SDL_PushEvent")(&e) != 0)
        ++counts.dropped;
    else
        ++pending[type];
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
                 "load_bmp %ld\nshow_cursor %ld\npoll %ld\ndelivered %ld\nsdl_own %ld\n"
                 "dropped %ld\n"
                 "present %ld\n"
                 "fill %ld\nblit %ld\njoystick_update %ld\nquit %ld\ncpu_us %ld\nwall_us %lld\n"
                 "start_ns %lld\n",
                 counts.init, counts.set_video_mode, counts.joystick_open, counts.rw_from_file,
                 counts.load_bmp, counts.show_cursor, counts.poll, counts.delivered,
                 counts.sdl_own, counts.dropped, counts.present, counts.fill, counts.blit, counts.joystick_update, counts.quit,
                 cpu_us, static_cast<long long>((now_ns() - started_ns) / 1000),
                 static_cast<long long>(started_ns));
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
    const Call call;
    ++counts.init;
    log_call("SDL_Init 0x%x", unsigned(flags));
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
        const char* list = std::getenv("JFONT_PROBE_PRESS");
        for (const char* p = list; p && *p;) {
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
    const Call call;
    ++counts.set_video_mode;
    log_call("SDL_SetVideoMode %d %d %d 0x%x", w, h, bpp, unsigned(flags));
    if (env_long("JFONT_PROBE_FAIL_VIDEO", 0))
        return nullptr;
    display = real<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode")(w, h, bpp, flags);
    return display;
}

SDL_Joystick* SDL_JoystickOpen(int index)
{
    const Call call;
    ++counts.joystick_open;
    log_call("SDL_JoystickOpen %d", index);
    return real<SDL_Joystick* (*)(int)>("SDL_JoystickOpen")(index);
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode)
{
    const Call call;
    ++counts.rw_from_file;
    log_call("SDL_RWFromFile %s %s", file ? file : "(null)", mode ? mode : "(null)");
    return real<SDL_RWops* (*)(const char*, const char*)>("SDL_RWFromFile")(file, mode);
}

// The library hands SDL the sheet it opened itself: logged with the name of
// the file and its access mode, as far as the descriptor tells them.
SDL_RWops* SDL_RWFromFP(FILE* file, int autoclose)
{
    const Call call;
    ++counts.rw_from_file;
    std::string name = "?";
    char target[4096];
    const int fd = file ? fileno(file) : -1;
    const ssize_t n =
        fd < 0 ? -1 : readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    if (n > 0)
        name.assign(target, std::size_t(n)), name.erase(0, name.rfind('/') + 1);
    const int access = fd < 0 ? -1 : fcntl(fd, F_GETFL) & O_ACCMODE;
    log_call("SDL_RWFromFP %s %s %d", name.c_str(),
             access == O_RDONLY ? "r" : access == O_WRONLY ? "w" : access == O_RDWR ? "r+" : "?",
             autoclose);
    return real<SDL_RWops* (*)(FILE*, int)>("SDL_RWFromFP")(file, autoclose);
}

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* src, int freesrc)
{
    const Call call;
    ++counts.load_bmp;
    log_call("SDL_LoadBMP_RW %d", freesrc);
    SDL_Surface* bmp = real<SDL_Surface* (*)(SDL_RWops*, int)>("SDL_LoadBMP_RW")(src, freesrc);
    if (bmp)
        bmps.push_back(bmp);
    return bmp;
}

int SDL_ShowCursor(int toggle)
{
    const Call call;
    ++counts.show_cursor;
    log_call("SDL_ShowCursor %d", toggle);
    return real<int (*)(int)>("SDL_ShowCursor")(toggle);
}

int SDL_PollEvent(SDL_Event* event)
{
    const Call call;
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
    // NOTE: SDL may queue events of its own at start-up (SDL 1.2.68's
    // compatibility layer 16 SDL_ACTIVEEVENTs under the dummy driver, 1.2.60
    // none). The demo gets them as it would, but they are not the run's
    // input: counted apart and left out of the log, so that both are exact
    // on every SDL.
    if (got && event && pending[event->type] == 0) {
        ++counts.sdl_own;
        return got;
    }
    if (got && event)
        --pending[event->type];
    counts.delivered += got != 0;
    log_call("SDL_PollEvent %s", got && event ? event_name(*event).c_str() : "-");
    return got;
}

void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    const Call call;
    real<void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32)>("SDL_UpdateRect")(screen, x, y,
                                                                                   w, h);
    const long k = ++counts.present;
    log_call("SDL_UpdateRect %s %d %d %u %u", surface_name(screen), int(x), int(y), unsigned(w),
             unsigned(h));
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
    if (const std::vector<long> motion = env_list("JFONT_PROBE_MOTION");
        motion.size() == 2 && k <= motion[1])
        for (long i = 0; i < motion[0]; ++i)
            push(SDL_MOUSEMOTION);
    if (env_long("JFONT_PROBE_QUIT_AT", -1) == k)
        push(SDL_QUIT);
    press_due(k);
}

int SDL_FillRect(SDL_Surface* dst, SDL_Rect* rect, Uint32 color)
{
    const Call call;
    ++counts.fill;
    Uint8 r = 0, g = 0, b = 0;
    if (dst)
        SDL_GetRGB(color, dst->format, &r, &g, &b);
    if (rect)
        log_call("SDL_FillRect %s %d %d %d %d %d %d %d", surface_name(dst), rect->x, rect->y,
                 rect->w, rect->h, r, g, b);
    else
        log_call("SDL_FillRect %s all %d %d %d", surface_name(dst), r, g, b);
    return real<int (*)(SDL_Surface*, SDL_Rect*, Uint32)>("SDL_FillRect")(dst, rect, color);
}

int SDL_UpperBlit(SDL_Surface* src, SDL_Rect* from, SDL_Surface* dst, SDL_Rect* to)
{
    const Call call;
    ++counts.blit;
    static auto blit = real<int (*)(SDL_Surface*, SDL_Rect*, SDL_Surface*, SDL_Rect*)>(
        "SDL_UpperBlit");
    return blit(src, from, dst, to);
}

void SDL_JoystickUpdate(void)
{
    const Call call;
    ++counts.joystick_update;
    log_call("SDL_JoystickUpdate");
    real<void (*)()>("SDL_JoystickUpdate")();
}

Uint8 SDL_JoystickGetButton(SDL_Joystick* joystick, int button)
{
    const Call call;
    const Uint8 down =
        real<Uint8 (*)(SDL_Joystick*, int)>("SDL_JoystickGetButton")(joystick, button);
    log_call("SDL_JoystickGetButton %d %d", button, down);
    return down;
}

void SDL_JoystickClose(SDL_Joystick* joystick)
{
    const Call call;
    log_call("SDL_JoystickClose");
    real<void (*)(SDL_Joystick*)>("SDL_JoystickClose")(joystick);
}

void SDL_FreeSurface(SDL_Surface* surface)
{
    const Call call;
    log_call("SDL_FreeSurface %s", surface_name(surface));
    for (SDL_Surface*& b : bmps)
        if (b == surface)
            b = nullptr; // its address may be reused by the next surface
    real<void (*)(SDL_Surface*)>("SDL_FreeSurface")(surface);
}

void SDL_Quit(void)
{
    const Call call;
    ++counts.quit;
    log_call("SDL_Quit");
    real<void (*)()>("SDL_Quit")();
}

} // extern "C"
