// Runs the real jfont-demo as a child process with the probe preloaded, and
// reads back what the probe saw.
#pragma once

#include "scratch.h"

#include <map>
#include <string>
#include <vector>

namespace test {

struct DemoRun {
    int status = -1;                   // exit status, or -signal, or -1000 on timeout
    std::map<std::string, long> calls; // the probe's report ("present", "blit", ...)
    std::vector<std::string> log;      // the probe's call log, one call a line
    long count(const std::string& name) const
    {
        auto it = calls.find(name);
        return it == calls.end() ? -1 : it->second;
    }
};

// Runs jfont-demo in dir (the data folder when empty) with the probe and
// SDL's dummy video driver, plus the given NAME=value settings, which win
// over the defaults. Kills it after timeout_s seconds.
DemoRun run_demo(const std::vector<std::string>& settings, const std::string& dir = "",
                 int timeout_s = 20);

} // namespace test
