// Millisecond clock and timer resolution on POSIX systems.
#include "clock.h"

#include <SDL.h>
#include <ctime>

#ifdef __linux__
#include <sys/prctl.h>
#endif

std::uint32_t clock_ms()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Unsigned arithmetic: the count wraps modulo 2^32 like timeGetTime.
    return static_cast<std::uint32_t>(now.tv_sec) * 1000u +
           static_cast<std::uint32_t>(now.tv_nsec / 1000000);
}

void clock_sleep_ms(std::uint32_t ms) { SDL_Delay(ms); }

// Linux timers are already fine-grained; the nearest thing to a 1 ms
// resolution request is the thread's timer slack, lowered to its minimum
// during the wait so that a 1 ms sleep is not stretched, and then restored.
#ifdef __linux__
namespace {
int saved_slack = -1;
}

void clock_resolution_begin()
{
    saved_slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
}

void clock_resolution_end()
{
    if (saved_slack > 0)
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(saved_slack), 0, 0, 0);
}
#else
void clock_resolution_begin() {}
void clock_resolution_end() {}
#endif
