// What both benchmark programs do with a case: find it by name, set the
// library's scale and effect for it, read what it draws, and time it.
// jfont_bench.cpp runs the SDL 1.2 cases, render_bench.cpp SDL2's.
#pragma once

#include "bench.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

// The case of that name, or null.
inline const bench_case* find_case(std::span<const bench_case> cases, const std::string& name)
{
    for (const bench_case& c : cases)
        if (name == c.name)
            return &c;
    return nullptr;
}

// Gives the library the scale and effect (in orange) of case c, and back.
inline bool apply_style(const bench_case& c)
{
    return sdl_jfont_scale(c.scale) == 0 && sdl_jfont_effect(c.effect, 255, 160, 0) == 0;
}

inline void reset_style()
{
    sdl_jfont_scale(1);
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
}

// The colours of what draw draws on the navy screen; the display's unused
// byte, which blending writes and blits do not, is left out.
inline std::vector<Uint32> drawn_on_navy(void (*draw)())
{
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 128));
    draw();
    std::vector<Uint32> out;
    for (int y = 0; y < screen->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < screen->w; ++x)
            out.push_back(row[x] & 0xFFFFFF);
    }
    return out;
}

// What case c draws on the navy screen, its settings made by apply.
inline std::vector<Uint32> case_on_navy(const bench_case& c, bool (*apply)(const bench_case&))
{
    std::vector<Uint32> out;
    if (apply(c))
        out = drawn_on_navy(c.draw);
    reset_style();
    return out;
}

// Whether case c draws the pixels of the case it names in references (the
// pixels of each named case); true for a case that names none. Fails state
// when it does not.
inline bool draws_its_reference(benchmark::State& state, const bench_case& c,
                                std::map<std::string, std::vector<Uint32>>& references,
                                bool (*apply)(const bench_case&))
{
    if (!c.same_as || case_on_navy(c, apply) == references[c.same_as])
        return true;
    state.SkipWithError((std::string("draws other pixels than ") + c.same_as).c_str());
    return false;
}

// Times case c, its settings made, and gives its counters: glyphs a draw,
// the heap it keeps and the packed bitmaps it is set against if it says,
// and seconds a glyph.
inline void time_case(benchmark::State& state, const bench_case& c)
{
    for (auto _ : state) {
        c.draw();
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = c.glyphs;
    if (c.heap_bytes)
        state.counters["heap_bytes"] = static_cast<double>(c.heap_bytes());
    if (c.packed_bytes)
        state.counters["packed_bytes"] = static_cast<double>(c.packed_bytes());
    // Seconds per glyph: glyphs per second, inverted.
    state.counters["per_glyph"] = benchmark::Counter(
        c.glyphs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Draws case name of cases count times, untimed, its settings made by apply:
// for counting instructions under callgrind. 2 when there is no such case,
// or the count is bad.
inline int repeat_case(std::span<const bench_case> cases, bool (*apply)(const bench_case&),
                       const char* name, const char* count)
{
    const bench_case* c = find_case(cases, name);
    const long k = std::strtol(count, nullptr, 10);
    if (!c || k < 1 || !apply(*c)) {
        std::fprintf(stderr, "bench: no case %s, or a bad count %s\n", name, count);
        return 2;
    }
    for (long i = 0; i < k; ++i)
        c->draw();
    return 0;
}
