// The real jfont-demo, end to end and headless: what ends it, what fails its
// start-up, and the order of its SDL calls from start-up to shutdown.
#include "support/run_demo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Settings = std::vector<std::string>;

// Every run that got past start-up polls until the queue is empty (the
// probe's events and any that SDL queued itself), presents, clears and reads
// the joystick once an iteration, and shuts SDL down once.
void expect_whole_iterations(const test::DemoRun& run, const std::string& name)
{
    EXPECT_EQ(run.count("poll"),
              run.count("present") + run.count("delivered") + run.count("sdl_own"))
        << name;
    EXPECT_EQ(run.count("fill"), run.count("present")) << name;
    EXPECT_EQ(run.count("joystick_update"), run.count("present")) << name;
    EXPECT_EQ(run.count("quit"), 1) << name;
}

TEST(Lifecycle, EndsOnlyOnAWindowCloseOrJoystickButton12)
{
    // The probe queues n events (Escape key, left click, user event, in turn)
    // ahead of a window close; every pending event is read each frame, so the
    // close ends the frame it arrives in. Buttons are held from present k on
    // ("b@k"; 0 is before the first frame); the close is then queued behind
    // any joystick events, which stop arriving well before it.
    const std::string backstop = "JFONT_PROBE_QUIT_AT=30"; // a missed button ends at 31
    struct Case {
        const char* name;
        Settings settings;
        long presents;
    };
    const Case cases[] = {
        {"close, nothing ahead", {"JFONT_PROBE_EVENTS=0"}, 1},
        {"close behind Escape", {"JFONT_PROBE_EVENTS=1"}, 1},
        {"close behind Escape and a click", {"JFONT_PROBE_EVENTS=2"}, 1},
        {"close behind 3 events", {"JFONT_PROBE_EVENTS=3"}, 1},
        {"close behind 10 events", {"JFONT_PROBE_EVENTS=10"}, 1},
        {"close behind 126 events, a full queue", {"JFONT_PROBE_EVENTS=126"}, 1},
        {"close with a joystick open",
         {"JFONT_PROBE_JOYSTICK=13", "JFONT_PROBE_EVENTS=4"}, 1},
        {"close at present 4, no joystick", {"JFONT_PROBE_QUIT_AT=4"}, 5},
        {"button 12 pressed at present 3",
         {"JFONT_PROBE_JOYSTICK=13", "JFONT_PROBE_PRESS=12@3", backstop}, 3},
        {"button 12 held from start-up",
         {"JFONT_PROBE_JOYSTICK=13", "JFONT_PROBE_PRESS=12@0", backstop}, 1},
        {"buttons 0, 11 and 13 pressed at present 1",
         {"JFONT_PROBE_JOYSTICK=16", "JFONT_PROBE_PRESS=0@1,11@1,13@1",
          "JFONT_PROBE_QUIT_AT=5"},
         6},
        {"buttons 0 to 11 held from start-up",
         {"JFONT_PROBE_JOYSTICK=16",
          "JFONT_PROBE_PRESS=0@0,1@0,2@0,3@0,4@0,5@0,6@0,7@0,8@0,9@0,10@0,11@0",
          "JFONT_PROBE_QUIT_AT=3"},
         4},
        {"12-button joystick, all held, button 12 asked for",
         {"JFONT_PROBE_JOYSTICK=12",
          "JFONT_PROBE_PRESS=0@0,1@0,2@0,3@0,4@0,5@0,6@0,7@0,8@0,9@0,10@0,11@0,12@0",
          "JFONT_PROBE_QUIT_AT=3"},
         4},
    };
    for (const Case& c : cases) {
        const test::DemoRun run = test::run_demo(c.settings);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.count("present"), c.presents) << c.name;
        expect_whole_iterations(run, c.name);
    }
}

TEST(Lifecycle, ACloseAfterAFloodOfMouseMotionEndsTheNextFrame)
{
    // m motion events after each of the first f presents, more in all than
    // SDL's queue holds (128), and a close queued after those of present k:
    // none is dropped, and the close ends frame k + 1. Read one a frame, the
    // queue would fill by the third frame and refuse the close; the timeout
    // (status -1000) would end the run.
    struct Case {
        const char* name;
        long motions, frames, close_at;
    };
    const Case cases[] = {
        {"100 a frame for 10 frames, close after the last", 100, 10, 10},
        {"120 a frame for 60 frames, close in the midst at 30", 120, 60, 30},
        {"127 a frame for 5 frames, close behind the 127th", 127, 5, 5},
    };
    for (const Case& c : cases) {
        const test::DemoRun run = test::run_demo(
            {"JFONT_PROBE_MOTION=" + std::to_string(c.motions) + "," + std::to_string(c.frames),
             "JFONT_PROBE_QUIT_AT=" + std::to_string(c.close_at)},
            "", 10);
        EXPECT_EQ(run.status, 0) << c.name << " (-1000: the close was lost)";
        EXPECT_EQ(run.count("present"), c.close_at + 1) << c.name;
        EXPECT_EQ(run.count("dropped"), 0) << c.name;
        EXPECT_EQ(run.count("delivered"), c.motions * c.close_at + 1) << c.name;
        expect_whole_iterations(run, c.name);
    }
}

TEST(Lifecycle, StartUpFailureExitsWith1BeforeTheJoystickAndTheSheet)
{
    // A joystick is attached, so that opening it would show in the log.
    struct Case {
        const char* name;
        Settings settings;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"SDL cannot start: unknown video driver",
         {"SDL_VIDEODRIVER=nosuch", "JFONT_PROBE_JOYSTICK=13"},
         {"SDL_Init 0x220", "SDL_Quit"}},
        {"no video mode",
         {"JFONT_PROBE_FAIL_VIDEO=1", "JFONT_PROBE_JOYSTICK=13"},
         {"SDL_Init 0x220", "SDL_SetVideoMode 320 240 32 0x40000001", "SDL_Quit"}},
    };
    for (const Case& c : cases) {
        const test::DemoRun run = test::run_demo(c.settings);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.log, c.log) << c.name;
        EXPECT_EQ(run.count("quit"), 1) << c.name;
    }
}

// The calls of a whole run: start-up, one block per iteration (polled is
// what the iteration's polls delivered of the probe's events, before the one
// that finds the queue empty), and shutdown.
std::vector<std::string> whole_run(const std::vector<std::vector<std::string>>& polled,
                                   bool joystick, int last_button_12)
{
    std::vector<std::string> log{
        "SDL_Init 0x220",
        "SDL_SetVideoMode 320 240 32 0x40000001", // 320 x 240 x 32, SDL_HWSURFACE | SDL_DOUBLEBUF
        "SDL_JoystickOpen 0",
        "SDL_ShowCursor 1",
        "SDL_RWFromFP jfont01.bmp r 1", // opened read-only, closed by SDL with the stream
        "SDL_LoadBMP_RW 1",
    };
    for (std::size_t i = 0; i < polled.size(); ++i) {
        for (const std::string& event : polled[i])
            log.push_back("SDL_PollEvent " + event);
        log.push_back("SDL_PollEvent -");
        log.push_back("SDL_UpdateRect display 0 0 0 0");
        log.push_back("SDL_FillRect display all 0 0 128");
        log.push_back("SDL_JoystickUpdate");
        if (joystick)
            log.push_back("SDL_JoystickGetButton 12 " +
                          std::to_string(i + 1 == polled.size() ? last_button_12 : 0));
    }
    log.push_back("SDL_FreeSurface bmp");
    log.push_back("SDL_FreeSurface display");
    if (joystick)
        log.push_back("SDL_JoystickClose");
    log.push_back("SDL_Quit");
    return log;
}

TEST(Lifecycle, CallsSdlInStartUpFrameAndShutdownOrder)
{
    // Blits are left out of the log: the demo screen's drawing is tested
    // on its own.
    struct Case {
        const char* name;
        Settings settings;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"no joystick, close behind Escape and a click",
         {"JFONT_PROBE_EVENTS=2"},
         whole_run({{"SDL_KEYDOWN", "SDL_MOUSEBUTTONDOWN", "SDL_QUIT"}}, false, 0)},
        {"13 buttons, close behind Escape",
         {"JFONT_PROBE_JOYSTICK=13", "JFONT_PROBE_EVENTS=1"},
         whole_run({{"SDL_KEYDOWN", "SDL_QUIT"}}, true, 0)},
        {"13 buttons, button 12 held from start-up",
         {"JFONT_PROBE_JOYSTICK=13", "JFONT_PROBE_PRESS=12@0", "JFONT_PROBE_QUIT_AT=30"},
         whole_run({{}}, true, 1)},
        {"motion after presents 1 and 2, a close behind the second",
         {"JFONT_PROBE_MOTION=2,2", "JFONT_PROBE_QUIT_AT=2"},
         whole_run({{},
                    {"SDL_MOUSEMOTION", "SDL_MOUSEMOTION"},
                    {"SDL_MOUSEMOTION", "SDL_MOUSEMOTION", "SDL_QUIT"}},
                   false, 0)},
    };
    for (const Case& c : cases) {
        const test::DemoRun run = test::run_demo(c.settings);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.log, c.log) << c.name;
    }
}

} // namespace
