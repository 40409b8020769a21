// The tests' virtual X server where there is none to start (Windows): the
// tests that need a GL renderer skip.
#include "x_server.h"

namespace test {

std::string start_x_server() { return "no X server on this system"; }

void keep_libraries() {}

} // namespace test
