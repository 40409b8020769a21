// Frame pacer.
#include "pacer.h"

#include "app.h"
#include "clock.h"

#include <SDL.h>

std::uint32_t frame_base = 0;
std::uint32_t frame_acc = 0;
std::uint32_t frame_now = 0;

namespace {

constexpr std::uint32_t frame_period = 426;     // 13.3125 ms in 1/32 ms (not 427)
constexpr int acc_shift = 5;                    // 1/32 ms to ms
constexpr std::int32_t max_lateness = 26;       // ms past the deadline still absorbed
constexpr std::uint32_t acc_ceiling = 0x3FFFFFFF;

} // namespace

void sdl_frame_start()
{
    frame_base = clock_ms();
    frame_acc = 0;
}

void sdl_frame_wait()
{
    clock_resolution_begin();
    // NOTE: the sleep comes before the first test, so every frame sleeps at
    // least once; the unsigned difference survives the clock's wrap.
    do {
        clock_sleep_ms(1);
        frame_now = clock_ms();
    } while (frame_now - frame_base < frame_acc >> acc_shift);
    clock_resolution_end();

    frame_acc += frame_period;
    SDL_UpdateRect(screen, 0, 0, 0, 0);

    // NOTE: lateness is signed: a sample before the next deadline is
    // negative, not a huge unsigned delay.
    const auto lateness =
        static_cast<std::int32_t>(frame_now - (frame_acc >> acc_shift) - frame_base);
    if (lateness > max_lateness || frame_acc > acc_ceiling)
        sdl_frame_start();
}
