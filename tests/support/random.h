// A small generator of the tests' own (a 64-bit LCG), so that seeded cases
// are the same on every machine and standard library.
#pragma once

#include <cstdint>

namespace test {

struct Random {
    std::uint64_t state;
    std::uint32_t next()
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(state >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

} // namespace test
