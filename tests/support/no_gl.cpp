// What a test does that found no GL renderer (x_server.h).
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
