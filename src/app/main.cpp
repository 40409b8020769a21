// Entry point, start-up, the frame loop and shutdown.
#include "app.h"
#include "demo.h"
#include "jfont.h"
#include "pacer.h"

#include <SDL.h>
#include <cstdint>

SDL_Surface* screen = nullptr;

namespace {

SDL_Joystick* joystick = nullptr;

constexpr int screen_width = 320;
constexpr int screen_height = 240;
constexpr int screen_bpp = 32;
constexpr int quit_button = 12;

// Counts up and wraps to the most negative value after 2^31 - 1 frames,
// without the undefined behaviour of signed overflow.
constexpr std::int32_t next_frame(std::int32_t n)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
}
// Constant evaluation refuses undefined behaviour, so these also prove the wrap defined.
static_assert(next_frame(0) == 1 && next_frame(-1) == 0);
static_assert(next_frame(INT32_MAX) == INT32_MIN);

} // namespace

void sdl_app_quit()
{
    sdl_jfont_quit();
    if (screen)
        SDL_FreeSurface(screen); // a no-op for the display surface: SDL_Quit frees it
    if (joystick)
        SDL_JoystickClose(joystick);
    SDL_Quit();
}

int main(int, char**)
{
    // The schedule starts before SDL so that start-up counts against the
    // first frames.
    sdl_frame_start();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        sdl_app_quit();
        return 1;
    }
    screen = SDL_SetVideoMode(screen_width, screen_height, screen_bpp,
                              SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen) {
        sdl_app_quit();
        return 1;
    }
    joystick = SDL_JoystickOpen(0);
    SDL_ShowCursor(SDL_ENABLE);
    sdl_jfont_init();

    std::int32_t frame_count = 0;
    bool quit_requested = false;
    SDL_Event event;
    for (;;) {
        // Every pending event, each frame: read one a frame, a moving mouse
        // fills SDL's queue (128 events) and the close that comes next is
        // dropped. All but the close are dropped here.
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                quit_requested = true;
        sdl_frame_wait();
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 128));
        demo_draw(screen, frame_count);
        frame_count = next_frame(frame_count);
        SDL_JoystickUpdate();
        if (joystick && SDL_JoystickGetButton(joystick, quit_button) == 1)
            break;
        if (quit_requested)
            break;
    }
    sdl_app_quit();
    return 0;
}
