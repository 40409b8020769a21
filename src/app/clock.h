// The platform's part of frame pacing: a millisecond clock, a short sleep and
// a request for fine timer resolution around the wait.
#pragma once

#include <cstdint>

// Milliseconds from an arbitrary origin; wraps modulo 2^32 (every 49.7 days),
// so only differences are meaningful.
std::uint32_t clock_ms();

// Sleeps for about ms milliseconds.
void clock_sleep_ms(std::uint32_t ms);

// Asks for 1 ms timer resolution until the matching clock_resolution_end.
void clock_resolution_begin();
void clock_resolution_end();
