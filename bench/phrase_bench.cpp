// What finding phrase boundaries costs a character: jfont_phrase_boundaries
// over the benchmarks' kanji and kana (kanji_text.h) and over as long a run
// of ASCII, which the model knows few n-grams of.
//
//   jfont_phrase_bench [benchmark flags]   times each case
//   jfont_phrase_bench --repeat CASE K     runs one case K times, untimed, for
//                                          counting instructions under callgrind
//                                          (the difference of two counts, over
//                                          the runs and characters between them)
#include "kanji_text.h"
#include "layout/phrases.h"
#include "text/utf8_decode.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t max_chars = 1024; // what a box's formatted text can hold

struct phrase_case {
    const char* name;
    std::array<char32_t, max_chars> text;
    std::size_t n;
};

std::array<phrase_case, 2> cases = {{{"phrases_kanji", {}, 0}, {"phrases_ascii", {}, 0}}};

void fill(phrase_case& c, const std::string& utf8)
{
    for (auto p = reinterpret_cast<const unsigned char*>(utf8.c_str()); *p && c.n < max_chars;)
        c.text[c.n++] = jfont_decode_utf8(p);
}

void make_texts()
{
    std::string kanji;
    for (const char* line : kanji_source)
        kanji += line;
    fill(cases[0], kanji);
    const std::string ascii = "The quick brown fox jumps over the lazy dog; ";
    std::string western;
    while (western.size() < cases[0].n)
        western += ascii;
    fill(cases[1], western.substr(0, cases[0].n));
}

// Not inlined, so that each run is one call as a layout would make it.
[[gnu::noinline]] void run(const phrase_case& c, bool* marks)
{
    jfont_phrase_boundaries(c.text.data(), c.n, marks);
}

void time_case(benchmark::State& state, const phrase_case& c)
{
    std::array<bool, max_chars> marks{};
    for (auto _ : state) {
        run(c, marks.data());
        benchmark::DoNotOptimize(marks.data());
        benchmark::ClobberMemory();
    }
    state.counters["chars"] = static_cast<double>(c.n);
    state.counters["per_char"] = benchmark::Counter(
        static_cast<double>(c.n),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

int repeat_case(const char* name, const char* count)
{
    const long k = std::strtol(count, nullptr, 10);
    for (const phrase_case& c : cases) {
        if (std::strcmp(c.name, name) != 0 || k < 1)
            continue;
        std::array<bool, max_chars> marks{};
        for (long i = 0; i < k; ++i)
            run(c, marks.data());
        int found = 0;
        for (std::size_t i = 0; i < c.n; ++i)
            found += marks[i];
        std::printf("%s: %zu characters, %d phrase boundaries\n", c.name, c.n, found);
        return 0;
    }
    std::fprintf(stderr, "phrase_bench: no case %s, or a bad count %s\n", name, count);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    make_texts();
    if (argc == 4 && std::strcmp(argv[1], "--repeat") == 0)
        return repeat_case(argv[2], argv[3]);
    for (const phrase_case& c : cases)
        benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& s) { time_case(s, c); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
