// Time per glyph of drawing the demo's character list onto the demo's
// 320 x 240 x 32 display surface, headless: jfont's two print functions, the
// bare blit loop beneath them, a hand-written copy (the practical limit of
// drawing glyph by glyph), SDL_gfx and SDL_ttf (peers.cpp), jfont on other
// sheet formats, and whole demo frames; then UTF-8 text of kanji and kana
// from the full-width sheet against the byte path and against SDL_ttf, and
// loading that sheet (kanji_bench.cpp).
//
//   jfont_bench [benchmark flags]   times every case, then prints each one
//                                   relative to sdl_jfont_print
//   jfont_bench --repeat CASE K     draws one case K times, untimed, for
//                                   counting instructions under callgrind
#include "app.h"
#include "bench.h"
#include "demo.h"
#include "jfont.h"
#include "sheet.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

SDL_Surface* screen = nullptr;

std::array<std::string, bench::list_lines> bench::byte_lines;

namespace {

using namespace bench;

// The frame drawn in the frame cases, and the glyphs the demo draws in it:
// the list, the two texts, the credit line and SCORE 137.
constexpr std::int32_t demo_frame_number = 137;
constexpr int demo_glyphs = static_cast<int>(demo_char_list.size + demo_text_a.size +
                                             demo_text_b.size + demo_credit.size) + 9;
constexpr double frame_budget_s = 426.0 / 32 / 1000;

// Everything the cases draw with, set up once.
SDL_Surface* direct_sheet = nullptr; // the shipped sheet, for the hand-written copy
std::array<Uint32, 256> direct_colours{};
std::filesystem::path variant_dir;
std::vector<Uint32> print_reference; // what sdl_jfont_print draws with the shipped sheet
std::vector<Uint32> kanji_reference; // what sdl_jfont_print_utf8 draws of the kanji text

// ---- the cases' drawing ----------------------------------------------------

void draw_print()
{
    for (int i = 0; i < list_lines; ++i)
        sdl_jfont_print(screen, 0, line_y(i), "%s", byte_lines[i].c_str());
}

void draw_mprint() { sdl_jfont_mprint(screen, 0, 0, list_wrap, "%s", char_list.c_str()); }

// The floor of one blit per glyph: the blits sdl_jfont_print makes, and nothing else.
void draw_blit_floor()
{
    for (int i = 0; i < list_glyphs; ++i) {
        const auto c = static_cast<unsigned char>(char_list.bytes[i]);
        SDL_Rect from{static_cast<Sint16>(jfont_x[c]), static_cast<Sint16>(jfont_y[c]),
                      jfont_cell, jfont_cell};
        SDL_Rect to{static_cast<Sint16>(i % list_wrap * jfont_cell),
                    static_cast<Sint16>(line_y(i / list_wrap)), jfont_cell, jfont_cell};
        SDL_UpperBlit(jfont_sheet, &from, screen, &to);
    }
}

// The practical limit: each 8 x 8 cell copied pixel by pixel from the 8-bit
// sheet into the display's pixels, skipping the key. Cells wholly on the
// surface take a loop of fixed bounds that the compiler unrolls; the others
// are clipped.
template <int cells> // 8: the whole cell, with fixed bounds; 0: the bounds given
void copy_cell(unsigned char c, int x, int y, int col0, int col1, int row0, int row1)
{
    if constexpr (cells > 0) {
        col0 = 0, col1 = cells, row0 = 0, row1 = cells;
    }
    const auto* sheet = static_cast<const Uint8*>(direct_sheet->pixels);
    auto* pixels = static_cast<Uint8*>(screen->pixels);
    for (int row = row0; row < row1; ++row) {
        const Uint8* from = sheet + (jfont_y[c] + row) * direct_sheet->pitch + jfont_x[c];
        auto* to = reinterpret_cast<Uint32*>(pixels + (y + row) * screen->pitch) + x;
        for (int col = col0; col < col1; ++col)
            if (from[col] != 0)
                to[col] = direct_colours[from[col]];
    }
}

void draw_direct()
{
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0)
        return;
    for (int i = 0; i < list_glyphs; ++i) {
        const auto c = static_cast<unsigned char>(char_list.bytes[i]);
        const int x = i % list_wrap * jfont_cell, y = line_y(i / list_wrap);
        if (x >= 0 && y >= 0 && x + jfont_cell <= screen->w && y + jfont_cell <= screen->h)
            copy_cell<jfont_cell>(c, x, y, 0, 0, 0, 0);
        else
            copy_cell<0>(c, x, y, std::max(0, -x), std::min(jfont_cell, screen->w - x),
                         std::max(0, -y), std::min(jfont_cell, screen->h - y));
    }
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
}

// The frame loop's drawing: clear to navy, then the demo screen.
void draw_demo()
{
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 128));
    demo_draw(screen, demo_frame_number);
}

void draw_demo_and_present()
{
    draw_demo();
    SDL_UpdateRect(screen, 0, 0, 0, 0);
}

// ---- the sheets ---------------------------------------------------------------

enum class sheet_kind { shipped, bmp24, bmp32, display_format, display_format_rle };

std::string variant_path(const char* name) { return (variant_dir / name).string(); }

// The shipped sheet saved again as 24-bit and as 32-bit BMP, as an image
// editor would save it.
bool write_sheet_variants()
{
    variant_dir = std::filesystem::temp_directory_path() /
                  ("jfont-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(variant_dir);
    SDL_Surface* shipped = SDL_LoadBMP(JFONT_SHEET_PATH);
    if (!shipped)
        return false;
    SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, shipped->w, shipped->h, 24,
                                            0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Surface* argb = SDL_CreateRGBSurface(SDL_SWSURFACE, shipped->w, shipped->h, 32,
                                             0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    bool ok = rgb && argb && SDL_BlitSurface(shipped, nullptr, rgb, nullptr) == 0 &&
              SDL_BlitSurface(shipped, nullptr, argb, nullptr) == 0 &&
              SDL_SaveBMP(rgb, variant_path("sheet24.bmp").c_str()) == 0 &&
              SDL_SaveBMP(argb, variant_path("sheet32.bmp").c_str()) == 0;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shipped);
    return ok;
}

// Loads the library's sheet of this kind, through the library's own loader.
bool load_sheet(sheet_kind kind)
{
    switch (kind) {
    case sheet_kind::shipped: return sdl_jfont_load(JFONT_SHEET_PATH) == 0;
    case sheet_kind::bmp24: return sdl_jfont_load(variant_path("sheet24.bmp").c_str()) == 0;
    case sheet_kind::bmp32: return sdl_jfont_load(variant_path("sheet32.bmp").c_str()) == 0;
    case sheet_kind::display_format:
    case sheet_kind::display_format_rle: break;
    }
    if (sdl_jfont_load(JFONT_SHEET_PATH) != 0)
        return false;
    SDL_Surface* converted = SDL_DisplayFormat(jfont_sheet);
    if (!converted)
        return false;
    SDL_FreeSurface(jfont_sheet);
    jfont_sheet = converted;
    const Uint32 rle = kind == sheet_kind::display_format_rle ? SDL_RLEACCEL : 0;
    SDL_SetColorKey(jfont_sheet, SDL_SRCCOLORKEY | rle, SDL_MapRGB(screen->format, 0, 0, 0));
    return true;
}

// The sheet as SDL holds it, for the report: bits per pixel, palette, alpha.
std::string describe(const SDL_Surface* sheet)
{
    const SDL_PixelFormat* f = sheet->format;
    std::string s = std::to_string(f->BitsPerPixel) + "-bit";
    if (f->palette)
        s += " palettised";
    if (f->Amask)
        s += " with alpha";
    if (sheet->flags & SDL_RLEACCEL)
        s += ", RLE";
    return s;
}

// ---- the cases -------------------------------------------------------------------

// The sheet whose format a case's report names.
enum class reads { no_sheet, byte_sheet, kanji_sheet };

// What a case must draw, checked before it is timed.
enum class same_as { anything, print, kanji_print };

struct bench_case {
    const char* name;
    const char* what;    // for the report
    sheet_kind sheet;    // the library's byte sheet while the case runs
    reads sheet_read;    // the sheet it draws from
    same_as reference;   // the pixels it must draw
    int glyphs;          // glyphs per draw
    void (*draw)();
};

using enum sheet_kind;
using enum reads;
using enum same_as;

constexpr bench_case cases[] = {
    {"jfont_print", "sdl_jfont_print, one call a line", shipped, byte_sheet, print, list_glyphs,
     draw_print},
    {"jfont_mprint", "sdl_jfont_mprint, wrap 40, one call", shipped, byte_sheet, print,
     list_glyphs, draw_mprint},
    {"blit_floor", "one SDL_UpperBlit a glyph and nothing else", shipped, byte_sheet, print,
     list_glyphs, draw_blit_floor},
    {"direct_copy", "hand-written 8 x 8 colour-keyed copy into the pixels", shipped, no_sheet,
     print, list_glyphs, draw_direct},
    {"gfx_stringRGBA", "SDL_gfx stringRGBA, built-in 8 x 8 font, one call a line", shipped,
     no_sheet, anything, list_glyphs, draw_gfx},
    {"ttf_render_each_frame",
     "SDL_ttf: render a line (solid, Misaki Gothic 2nd, 8 px), blit, free", shipped, no_sheet,
     anything, list_glyphs, draw_ttf_each_frame},
    {"ttf_cached", "SDL_ttf: lines rendered once, then blitted", shipped, no_sheet,
     anything, list_glyphs, draw_ttf_cached},
    {"jfont_print_bmp24", "sdl_jfont_print, the sheet saved as 24-bit BMP", bmp24, byte_sheet,
     print, list_glyphs, draw_print},
    {"jfont_print_bmp32", "sdl_jfont_print, the sheet saved as 32-bit BMP", bmp32, byte_sheet,
     print, list_glyphs, draw_print},
    {"jfont_print_display_format", "sdl_jfont_print, the sheet through SDL_DisplayFormat",
     display_format, byte_sheet, print, list_glyphs, draw_print},
    {"jfont_print_display_format_rle",
     "sdl_jfont_print, the sheet through SDL_DisplayFormat, with SDL_RLEACCEL",
     display_format_rle, byte_sheet, print, list_glyphs, draw_print},
    {"jfont_mprint_utf8_list", "sdl_jfont_mprint_utf8, the list as UTF-8, wrap 40, one call",
     shipped, byte_sheet, print, list_glyphs, draw_print_utf8_list},
    {"jfont_print_utf8_kanji", "sdl_jfont_print_utf8, 160 kanji and kana, one call a line",
     shipped, kanji_sheet, kanji_print, kanji_glyphs, draw_print_utf8_kanji},
    {"jfont_mprint_utf8_kanji", "sdl_jfont_mprint_utf8, 160 kanji and kana, wrap 40, one call",
     shipped, kanji_sheet, kanji_print, kanji_glyphs, draw_mprint_utf8_kanji},
    {"ttf_kanji_each_frame",
     "SDL_ttf: render a line of the 160 kanji and kana (solid, 8 px), blit, free", shipped,
     no_sheet, kanji_print, kanji_glyphs, draw_ttf_kanji_each_frame},
    {"demo_frame_draw", "demo frame: clear and all its text", shipped, byte_sheet,
     anything, demo_glyphs, draw_demo},
    {"demo_frame_present", "demo frame: clear, all its text and SDL_UpdateRect", shipped,
     byte_sheet, anything, demo_glyphs, draw_demo_and_present},
    {"load_kanji_sheet", "sdl_jfont_load_kanji of the shipped full-width sheet, the last freed",
     shipped, kanji_sheet, anything, 1, reload_kanji_sheet},
};

const bench_case* find_case(const std::string& name)
{
    for (const bench_case& c : cases)
        if (name == c.name)
            return &c;
    return nullptr;
}

std::vector<Uint32> draw_on_navy(void (*draw)())
{
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 128));
    draw();
    std::vector<Uint32> out;
    for (int y = 0; y < screen->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
        out.insert(out.end(), row, row + screen->w);
    }
    return out;
}

void run_case(benchmark::State& state, const bench_case& c)
{
    if (!load_sheet(c.sheet)) {
        state.SkipWithError("the sheet did not load");
        return;
    }
    if (c.reference != anything &&
        draw_on_navy(c.draw) != (c.reference == print ? print_reference : kanji_reference)) {
        state.SkipWithError(c.reference == print ? "draws other pixels than sdl_jfont_print"
                                                 : "draws other pixels than sdl_jfont_print_utf8");
        return;
    }
    const SDL_Surface* read = c.sheet_read == byte_sheet    ? jfont_sheet
                              : c.sheet_read == kanji_sheet ? jfont_kanji_sheet
                                                            : nullptr;
    state.SetLabel(read ? std::string(c.what) + " (sheet: " + describe(read) + ")" : c.what);
    for (auto _ : state) {
        c.draw();
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = c.glyphs;
    if (c.draw == reload_kanji_sheet) // what the sheet keeps of the heap
        state.counters["sheet_heap_bytes"] = static_cast<double>(kanji_sheet_heap_bytes());
    // Seconds per glyph: glyphs per second, inverted.
    state.counters["per_glyph"] = benchmark::Counter(
        c.glyphs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Prints Google Benchmark's table, then every case's time per glyph relative
// to sdl_jfont_print (the median when runs are repeated) and the goals.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("per_glyph");
            if (run.error_occurred || counter == run.counters.end())
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = counter->second.value;
            else if (run.run_type == Run::RT_Iteration)
                singles[name] = counter->second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double ours = per_glyph("jfont_print");
        if (ours <= 0)
            return;
        std::string out = "\nTime per glyph relative to sdl_jfont_print:\n";
        for (const bench_case& c : cases)
            if (const double t = per_glyph(c.name); t > 0)
                out += line("  %-32s %8.1f ns %8.2f\n", c.name, t * 1e9, t / ours);
        if (const double floor = per_glyph("blit_floor"); floor > 0)
            out += line("Overhead above the bare blit loop: %+.1f %% (goal: at most 10 %%)\n",
                        (ours / floor - 1) * 100);
        if (const double gfx = per_glyph("gfx_stringRGBA"); gfx > 0)
            out += line("Faster than SDL_gfx stringRGBA: %.1f times (goal: at least 5)\n",
                        gfx / ours);
        if (const double frame = per_glyph("demo_frame_draw") * demo_glyphs; frame > 0)
            out += line("Demo frame, clear and text: %.1f us, %.2f %% of the 13.3125 ms "
                        "frame (goal: under 1 %%)\n",
                        frame * 1e6, frame / frame_budget_s * 100);
        if (const double kanji = per_glyph("jfont_print_utf8_kanji"); kanji > 0) {
            out += line("Kanji through sdl_jfont_print_utf8: %.2f times the byte path's time "
                        "per glyph (goal, in instructions: at most 1.15)\n", kanji / ours);
            if (const double ttf = per_glyph("ttf_kanji_each_frame"); ttf > 0)
                out += line("Faster than SDL_ttf rendering the kanji each frame: %.1f times "
                            "(goal, in instructions: at least 2.5)\n", ttf / kanji);
        }
        if (const double load = per_glyph("load_kanji_sheet"); load > 0)
            out += line("Loading the full-width sheet: %.2f ms\n", load * 1e3);
        GetOutputStream() << out;
    }

private:
    double per_glyph(const std::string& name) const
    {
        for (const auto* found : {&medians, &singles})
            if (auto it = found->find(name); it != found->end())
                return it->second;
        return 0;
    }

    template <typename... Args>
    static std::string line(const char* format, Args... args)
    {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, format, args...);
        return buffer;
    }

    std::map<std::string, double> medians, singles;
};

// ---- set-up --------------------------------------------------------------------

bool set_up()
{
    // NOTE: always the dummy driver: the figures are of drawing, and a window
    // system's present would make them depend on the desktop.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return false;
    screen = SDL_SetVideoMode(320, 240, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen || !write_sheet_variants())
        return false;
    for (int i = 0; i < list_lines; ++i) {
        const int first = i * list_wrap, n = std::min(list_wrap, list_glyphs - first);
        byte_lines[i].assign(char_list.c_str() + first, n);
    }
    if (!set_up_peers())
        return false;
    direct_sheet = SDL_LoadBMP(JFONT_SHEET_PATH);
    if (!direct_sheet || direct_sheet->format->BitsPerPixel != 8)
        return false;
    const SDL_Palette* palette = direct_sheet->format->palette;
    for (int i = 0; i < palette->ncolors; ++i)
        direct_colours[i] = SDL_MapRGB(screen->format, palette->colors[i].r,
                                       palette->colors[i].g, palette->colors[i].b);
    if (!load_sheet(sheet_kind::shipped) || !load_kanji_sheet())
        return false;
    print_reference = draw_on_navy(draw_print);
    kanji_reference = draw_on_navy(draw_print_utf8_kanji);
    return true;
}

void tear_down()
{
    tear_down_peers();
    SDL_FreeSurface(direct_sheet);
    sdl_jfont_quit();
    SDL_Quit();
    if (!variant_dir.empty())
        std::filesystem::remove_all(variant_dir);
}

int repeat_case(const char* name, const char* count)
{
    const bench_case* c = find_case(name);
    const long k = std::strtol(count, nullptr, 10);
    if (!c || k < 1 || !load_sheet(c->sheet)) {
        std::fprintf(stderr, "jfont_bench: no case %s, or a bad count %s\n", name, count);
        return 2;
    }
    for (long i = 0; i < k; ++i)
        c->draw();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!set_up()) {
        std::fprintf(stderr, "jfont_bench: set-up failed: %s\n", SDL_GetError());
        tear_down();
        return 1;
    }
    int status = 0;
    if (argc == 4 && std::strcmp(argv[1], "--repeat") == 0) {
        status = repeat_case(argv[2], argv[3]);
    } else {
        for (const bench_case& c : cases)
            benchmark::RegisterBenchmark(c.name, run_case, c);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            status = 2;
        } else {
            // Coloured only on a terminal, so that a saved log stays plain.
            ratio_reporter reporter(isatty(STDOUT_FILENO) ? ratio_reporter::OO_ColorTabular
                                                            : ratio_reporter::OO_Tabular);
            benchmark::RunSpecifiedBenchmarks(&reporter);
        }
        benchmark::Shutdown();
    }
    tear_down();
    return status;
}
