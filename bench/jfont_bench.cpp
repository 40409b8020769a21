// Time per glyph of jfont's drawing on the demo's 320 x 240 x 32 display
// surface, headless, case by case: the character list against the
// libraries one would pick instead (peer_cases.cpp), kanji and kana from
// the full-width sheet against the byte path and SDL_ttf (kanji_cases.cpp),
// boxes, effects and scaled glyphs against what each adds to
// (layout_cases.cpp), the hand-written limits of writing glyphs in place
// (direct_cases.cpp), and fonts from files: Shinonome's PCF kanji against
// hand-written writes of their bitmaps, opening one, and DotGothic16
// against SDL_ttf (file_cases.cpp).
//
//   jfont_bench [benchmark flags]   times every case, then prints each one
//                                   relative to sdl_jfont_print, and the goals
//   jfont_bench --repeat CASE K     draws one case K times, untimed, for
//                                   counting instructions under callgrind
#include "bench.h"
#include "app.h"
#include "run_case.h"
#include "jfont.h"
#include "font/face.h"
#include "compat/state.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

SDL_Surface* screen = nullptr;

namespace {

constexpr double frame_budget_s = 426.0 / 32 / 1000;

// What a goal measures: a case's time per glyph against another's; a
// case's time a draw, in milliseconds; or the heap it keeps against the
// bitmaps it holds, packed.
enum class goal_kind { ratio, milliseconds, heap_per_packed };

// A goal: the most a case may take or, for a peer's against ours, the least.
struct goal {
    const char* name;
    const char* against; // the case it is set against, for a ratio
    double limit;
    bool at_least;
    const char* what;
    goal_kind kind = goal_kind::ratio;
};

constexpr goal goals[] = {
    {"jfont_print_utf8_kanji", "jfont_print", 1.15, false,
     "Kanji through sdl_jfont_print_utf8 against the byte path (the goal is in instructions)"},
    {"ttf_kanji_each_frame", "jfont_print_utf8_kanji", 2.5, true,
     "SDL_ttf rendering the kanji each frame against sdl_jfont_print_utf8 (the goal is in "
     "instructions)"},
    {"box_japanese", "print_utf8_japanese", 1.30, false,
     "A box of Japanese text against sdl_jfont_print_utf8 of its lines"},
    {"print_outline", "jfont_print", 2.2, false, "An outlined glyph against a plain one"},
    {"print_scale_2", "keyed_blit_16", 1.2, false,
     "A glyph at scale 2 against one blit of a keyed 16 x 16 cell"},
    {"print_scale_4", "keyed_blit_32", 1.2, false,
     "A glyph at scale 4 against one blit of a keyed 32 x 32 cell"},
    {"jfont_print", "mask_write", 1.3, false,
     "A glyph against a hand-written 64-bit mask write, on 32 bits"},
    {"jfont_print_16", "mask_write_16", 1.5, false,
     "A glyph against a hand-written 64-bit mask write, on 16 bits"},
    {"jfont_print", "ttf_cached", 0.5, false,
     "A glyph against SDL_ttf's cached lines (the goal is in instructions)"},
    {"print_scale_2", "mask_write_scale_2", 1.5, false,
     "A glyph at scale 2 against a hand-written mask write at scale 2"},
    {"print_outline", "mask_write_outline", 1.5, false,
     "An outlined glyph against hand-written mask writes of outline and glyph"},
    {"core_draw_list", "print_utf8_list", 1.02, false,
     "sdl_jfont_draw with a font object against sdl_jfont_print_utf8, the same UTF-8 lines"},
    {"core_draw_box", "box_japanese", 1.02, false,
     "sdl_jfont_draw of a box with a font object against sdl_jfont_box_utf8"},
    {"file_draw_12", "file_mask_12", 1.5, false,
     "A 12 px glyph of shnmk12.pcf.gz against a hand-written write of its bitmap (the goal is "
     "in instructions)"},
    {"file_draw_16", "file_mask_16", 1.5, false,
     "A 16 px glyph of shnmk16.pcf.gz against a hand-written write of its bitmap (the goal is "
     "in instructions)"},
    {"open_shnmk16", nullptr, 10, false, "Opening shnmk16.pcf.gz, in ms", goal_kind::milliseconds},
    {"open_shnmk16", nullptr, 2, false,
     "The heap that shnmk16.pcf.gz keeps opened against its bitmaps packed",
     goal_kind::heap_per_packed},
    {"dotgothic_ttf_cached", "dotgothic_draw", 1, true,
     "SDL_ttf's cached lines of DotGothic16 at 16 px against sdl_jfont_draw of the font "
     "(the goal: ahead of SDL_ttf)"},
    {"dotgothic_ttf_each_frame", "dotgothic_draw", 1, true,
     "SDL_ttf rendering DotGothic16 at 16 px each frame against sdl_jfont_draw of the font "
     "(the goal: ahead of SDL_ttf)"},
};

std::filesystem::path variant_dir;

// ---- the sheets ---------------------------------------------------------------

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
    const Uint32 rle = kind == sheet_kind::display_format_rle ? SDL_RLEACCEL : 0;
    SDL_SetColorKey(converted, SDL_SRCCOLORKEY | rle, SDL_MapRGB(screen->format, 0, 0, 0));
    jfont_replace_face(jfont_default().font, jfont_byte_face, converted); // with all made from it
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

std::vector<bench_case> all_cases;
std::map<std::string, std::vector<Uint32>> references; // what each named case draws

const bench_case* find_case(const std::string& name) { return find_case(all_cases, name); }

// The sheet that case c draws from, as the library holds it; null for none.
const SDL_Surface* sheet_read_by(const bench_case& c)
{
    switch (c.reads) {
    case sheet_read::none: break;
    case sheet_read::byte_sheet: return jfont_sheet;
    case sheet_read::kanji_sheet: return jfont_kanji_sheet;
    }
    return nullptr;
}

// Makes what case c draws with, and gives the library its sheet, scale and effect.
bool apply(const bench_case& c)
{
    return (!c.prepare || c.prepare()) && load_sheet(c.sheet) && apply_style(c);
}

void run_case(benchmark::State& state, const bench_case& c)
{
    if (!draws_its_reference(state, c, references, apply))
        return;
    if (!apply(c)) {
        state.SkipWithError("the sheet did not load");
        return;
    }
    const SDL_Surface* read = sheet_read_by(c);
    state.SetLabel(read ? std::string(c.what) + " (sheet: " + describe(read) + ")" : c.what);
    time_case(state, c);
    reset_style();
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
            if (run.error_occurred || !run.counters.count("per_glyph"))
                continue;
            const std::string& name = run.run_name.function_name;
            for (const auto& [key, counter] : run.counters) {
                if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                    medians[name][key] = counter.value;
                else if (run.run_type == Run::RT_Iteration)
                    singles[name][key] = counter.value;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double ours = per_glyph("jfont_print");
        if (ours <= 0)
            return;
        std::string out = "\nTime per glyph relative to sdl_jfont_print:\n";
        for (const bench_case& c : all_cases)
            if (const double t = per_glyph(c.name); t > 0)
                out += line("  %-32s %8.1f ns %8.2f\n", c.name, t * 1e9, t / ours);
        if (const double floor = per_glyph("blit_floor"); floor > 0)
            out += line("Overhead above the bare blit loop: %+.1f %% (goal: at most 10 %%)\n",
                        (ours / floor - 1) * 100);
        if (const double gfx = per_glyph("gfx_stringRGBA"); gfx > 0)
            out += line("Faster than SDL_gfx stringRGBA: %.1f times (goal: at least 5)\n",
                        gfx / ours);
        const bench_case* frame_case = find_case("demo_frame_draw");
        if (const double frame = per_glyph("demo_frame_draw") * (frame_case ? frame_case->glyphs : 0);
            frame > 0)
            out += line("Demo frame, clear and text: %.1f us, %.2f %% of the 13.3125 ms "
                        "frame (goal: under 1 %%)\n",
                        frame * 1e6, frame / frame_budget_s * 100);
        for (const goal& g : goals) {
            const char* bound = g.at_least ? "least" : "most";
            const double t = per_glyph(g.name);
            if (t <= 0)
                continue;
            switch (g.kind) {
            case goal_kind::ratio:
                if (const double base = per_glyph(g.against); base > 0)
                    out += line("%s: %.2f times (goal: at %s %.2f)\n", g.what, t / base, bound,
                                g.limit);
                break;
            case goal_kind::milliseconds:
                out += line("%s: %.2f ms (goal: at %s %.2f)\n", g.what, t * 1e3, bound, g.limit);
                break;
            case goal_kind::heap_per_packed:
                if (const double heap = counter(g.name, "heap_bytes"),
                    packed = counter(g.name, "packed_bytes");
                    packed > 0)
                    out += line("%s: %.0f of %.0f bytes, %.2f times (goal: at %s %.2f)\n", g.what,
                                heap, packed, heap / packed, bound, g.limit);
                break;
            }
        }
        if (const double load = per_glyph("load_kanji_sheet"); load > 0)
            out += line("Loading the full-width sheet: %.2f ms\n", load * 1e3);
        GetOutputStream() << out;
    }

private:
    // A counter of the case, the median when runs are repeated; 0 for none.
    double counter(const std::string& name, const std::string& key) const
    {
        for (const auto* found : {&medians, &singles})
            if (auto it = found->find(name); it != found->end())
                if (auto value = it->second.find(key); value != it->second.end())
                    return value->second;
        return 0;
    }

    double per_glyph(const std::string& name) const { return counter(name, "per_glyph"); }

    template <typename... Args>
    static std::string line(const char* format, Args... args)
    {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, format, args...);
        return buffer;
    }

    std::map<std::string, std::map<std::string, double>> medians, singles; // case: counters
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
    if (!screen || !write_sheet_variants() || !set_up_peers() || !set_up_kanji() ||
        !set_up_layout() || !set_up_core() || !set_up_direct() || !set_up_files())
        return false;
    for (const auto& cases :
         {peer_cases(), kanji_cases(), layout_cases(), core_cases(), direct_cases(), file_cases()})
        all_cases.insert(all_cases.end(), cases.begin(), cases.end());
    for (const bench_case& c : all_cases)
        if (c.same_as && !references.count(c.same_as)) {
            const bench_case* reference = find_case(c.same_as);
            if (!reference)
                return false;
            references[c.same_as] = case_on_navy(*reference, apply);
        }
    return load_sheet(sheet_kind::shipped);
}

void tear_down()
{
    tear_down_files();
    tear_down_direct();
    tear_down_core();
    tear_down_layout();
    tear_down_peers();
    sdl_jfont_quit();
    SDL_Quit();
    if (!variant_dir.empty())
        std::filesystem::remove_all(variant_dir);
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
        status = repeat_case(all_cases, apply, argv[2], argv[3]);
    } else {
        for (const bench_case& c : all_cases)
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
