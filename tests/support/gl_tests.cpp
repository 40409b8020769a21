// What the tests through a GL renderer share in their GoogleTest programs
// (x_server.h): the skip where there is none, and what LeakSanitizer is not
// to take for a leak of theirs.
#include "x_server.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test {

void no_gl_renderer(const std::string& why)
{
    if (const char* needed = std::getenv("JFONT_TEST_NEEDS_GL"); needed && *needed)
        ADD_FAILURE() << "no GL renderer, where JFONT_TEST_NEEDS_GL asks for one: " << why;
    else
        GTEST_SKIP() << why;
}

} // namespace test

// NOTE: SDL2's X11 video starts D-Bus and leaves it up at SDL_Quit, as
// shutting it down is unsafe while anything else may use it; and Mesa's GLX
// (Debian 13's 25.0) keeps some of its context's memory past its end. Those
// are theirs, not leaks of the library's. Read by LeakSanitizer where the
// build has it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n";
}
