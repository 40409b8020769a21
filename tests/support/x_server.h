// A virtual X server for the tests that need a real GL renderer: Xvfb, with
// Mesa's software GL, which SDL takes for a GPU driver like any other.
#pragma once

#include <string>

namespace test {

// Starts Xvfb on a display that it picks itself and points DISPLAY at it,
// once per process; the server stops when the process ends. Sets Mesa to
// draw on the calling thread, with no shader cache on disk. Empty when it
// runs, else why there is none (no Xvfb here, or it did not start).
std::string start_x_server();

// Ends a test that found no GL renderer, why saying why: it skips, but
// fails where JFONT_TEST_NEEDS_GL is set (scripts/test, on a machine that
// has its packages), so that a GL renderer lost there is not a quiet skip.
// In gl_tests.cpp, for the GoogleTest programs.
void no_gl_renderer(const std::string& why);

// Keeps every library loaded now loaded to the end of the process.
// NOTE: SDL unloads its X and GL libraries as its video stops, and what they
// keep to the end of the process then looks leaked to LeakSanitizer, which
// can no longer see the libraries that hold it, nor name them.
void keep_libraries();

} // namespace test
