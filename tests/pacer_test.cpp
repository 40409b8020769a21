// The frame pacer on a fake clock: no real sleeping, every sample exact.
#include "clock.h"
#include "pacer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

SDL_Surface* screen = nullptr; // presenting nothing: the pacer's schedule is under test

namespace {

std::uint32_t fake_now = 0;
int resolution_depth = 0;
int sleeps_without_resolution = 0;

} // namespace

std::uint32_t clock_ms() { return fake_now; }

void clock_sleep_ms(std::uint32_t ms)
{
    if (resolution_depth != 1)
        ++sleeps_without_resolution;
    fake_now += ms;
}

void clock_resolution_begin() { ++resolution_depth; }
void clock_resolution_end() { --resolution_depth; }

namespace {

// Runs n frames and returns each wait's last sample, relative to base.
std::vector<std::uint32_t> run_frames(int n, std::uint32_t base)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) {
        sdl_frame_wait();
        out.push_back(frame_now - base);
    }
    return out;
}

class Pacer : public ::testing::Test {
protected:
    void start_at(std::uint32_t t)
    {
        fake_now = t;
        resolution_depth = 0;
        sleeps_without_resolution = 0;
        sdl_frame_start();
    }
    void TearDown() override
    {
        EXPECT_EQ(resolution_depth, 0) << "resolution request not released";
        EXPECT_EQ(sleeps_without_resolution, 0) << "slept without 1 ms resolution";
    }
};

TEST_F(Pacer, KeepsTheWorkedScheduleAcrossTheClockWrap)
{
    // The first frame's deadline is the start itself, but it still sleeps once.
    const std::vector<std::uint32_t> want{1, 13, 26, 39, 53, 66, 79, 93};
    for (std::uint32_t base : {1000u, 0u, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
        start_at(base);
        EXPECT_EQ(run_frames(8, base), want) << "schedule from " << base;
        EXPECT_EQ(frame_base, base) << "schedule from " << base << " restarted";
    }
}

TEST_F(Pacer, AbsorbsUpTo26msOfLatenessAndRestartsBeyond)
{
    // After three frames the next deadline is 39; a sample at 39 + lateness.
    struct Case {
        std::uint32_t lateness;
        std::uint32_t want_base;               // relative to the first start
        std::vector<std::uint32_t> want_after; // the following samples
    };
    const Case cases[] = {
        // Absorbed: single-sleep frames until the schedule is met again.
        {26, 0, {66, 67, 68, 79, 93}},
        // Restarted from the late sample, then 13/14 ms apart: no burst.
        {27, 66, {67, 79, 92, 105}},
    };
    // The second start puts the late sample past the clock's wrap.
    for (std::uint32_t base : {5000u, 0xFFFFFFE0u})
        for (const Case& c : cases) {
            start_at(base);
            run_frames(2, base);
            fake_now = base + 39 + c.lateness - 1; // the wait's one sleep adds 1 ms
            sdl_frame_wait();
            ASSERT_EQ(frame_now - base, 39 + c.lateness);
            EXPECT_EQ(frame_base - base, c.want_base)
                << "lateness " << c.lateness << " from " << base;
            EXPECT_EQ(run_frames(static_cast<int>(c.want_after.size()), base), c.want_after)
                << "lateness " << c.lateness << " from " << base;
        }
}

TEST_F(Pacer, EarlySampleIsNegativeLatenessNotARestart)
{
    start_at(100);
    run_frames(3, 100);
    // Caller returns early to the pacer: the clock stands still between frames.
    for (int i = 0; i < 50; ++i) {
        sdl_frame_wait();
        ASSERT_EQ(frame_base, 100u) << "frame " << i;
    }
}

TEST_F(Pacer, RestartsOnceWhenTheAccumulatorPassesItsCeiling)
{
    // Without restarts the accumulator holds 426 per frame drawn; it first
    // exceeds 0x3FFFFFFF on frame 2,520,521 (about 9.3 hours).
    constexpr std::uint32_t last_kept = 2520520;
    start_at(7);
    frame_acc = 426 * (last_kept - 3);
    frame_base = fake_now - (frame_acc >> 5); // on schedule
    const std::uint32_t base = frame_base;
    for (std::uint32_t frame = last_kept - 2; frame <= last_kept; ++frame) {
        sdl_frame_wait();
        ASSERT_EQ(frame_base, base) << "restart at frame " << frame;
    }
    EXPECT_EQ(frame_acc, 426 * last_kept);
    sdl_frame_wait();
    EXPECT_EQ(frame_acc, 0u);
    EXPECT_EQ(frame_base, frame_now);
    run_frames(1, 0);
    EXPECT_EQ(frame_now - frame_base, 1u) << "first frame of the new schedule";
}

} // namespace
