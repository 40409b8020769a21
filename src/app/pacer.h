// Frame pacer: one frame every 426/32 ms (13.3125 ms, about 75.1 frames a
// second) on an integer schedule that never drifts.
#pragma once

#include <cstdint>

extern std::uint32_t frame_base; // clock value at which the schedule began, ms
extern std::uint32_t frame_acc;  // next deadline after frame_base, 1/32 ms
extern std::uint32_t frame_now;  // last clock sample of the wait, ms

// Begins a new schedule now: the next deadline is the present moment.
void sdl_frame_start();

// Waits for the frame's deadline in 1 ms steps, presents the display surface
// and moves the deadline on. After a stall the schedule restarts rather than
// racing to catch up.
void sdl_frame_wait();
