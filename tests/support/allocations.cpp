// The wrapped allocator: counts, then refuses or passes on to the library's.
#include "support/allocations.h"

#include "jfont.h" // and through it the header of the SDL the library is built for

extern "C" void* __real_jfont_allocate(std::size_t size);
extern "C" void __real_jfont_release(void* p);

extern "C" void* __wrap_jfont_allocate(std::size_t size)
{
    using namespace test::allocations;
    if (made++ == refused) {
        SDL_OutOfMemory();
        return nullptr;
    }
    total += size;
    for (std::size_t seen = largest; size > seen && !largest.compare_exchange_weak(seen, size);) {
    }
    void* p = __real_jfont_allocate(size);
    if (p)
        ++held;
    return p;
}

extern "C" void __wrap_jfont_release(void* p)
{
    if (p)
        --test::allocations::held;
    __real_jfont_release(p);
}
