// Millisecond clock and timer resolution on Windows: the multimedia timer.
#include "clock.h"

#include <SDL.h>
#include <windows.h>
#include <mmsystem.h>

std::uint32_t clock_ms() { return timeGetTime(); }

void clock_sleep_ms(std::uint32_t ms) { SDL_Delay(ms); }

void clock_resolution_begin() { timeBeginPeriod(1); }

void clock_resolution_end() { timeEndPeriod(1); }
