// What the library allocates, for the tests whose link wraps jfont_allocate
// and jfont_release (-Wl,--wrap=...): every allocation of the library's, a
// reader's and FreeType's among them, is counted here, so that a test can
// see what a call holds and takes, and refuse the n-th allocation.
#pragma once

#include <atomic>
#include <cstddef>

namespace test::allocations {

inline std::atomic<long> held{0};     // blocks allocated and not yet released
inline std::atomic<long> made{0};     // allocations asked for
inline std::atomic<long> refused{-1}; // the allocation to refuse, counted in made
inline std::atomic<std::size_t> total{0}; // bytes asked for
inline std::atomic<std::size_t> largest{0};

// Counts from nothing again, refusing none.
inline void count_from_zero()
{
    made = 0, total = 0, largest = 0, refused = -1;
}

} // namespace test::allocations
