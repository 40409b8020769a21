// Time per glyph of drawing the demo's character list onto the demo's
// 320 x 240 x 32 display surface, headless: jfont's two print functions, the
// bare blit loop beneath them, a hand-written copy (the practical limit of
// drawing glyph by glyph), SDL_gfx and SDL_ttf, jfont on other sheet formats,
// and whole demo frames.
//
//   jfont_bench [benchmark flags]   times every case, then prints each one
//                                   relative to sdl_jfont_print
//   jfont_bench --repeat CASE K     draws one case K times, untimed, for
//                                   counting instructions under callgrind
#include "app.h"
#include "demo.h"
#include "demo_texts.h"
#include "glyph_map.h"
#include "jfont.h"
#include "sheet.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_ttf.h>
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

namespace {

// The demo's character list, drawn as the demo draws it: four lines of up to
// 40 glyphs from the top-left corner.
constexpr const auto& char_list = demo_char_list;
constexpr int list_glyphs = static_cast<int>(char_list.size);
constexpr int list_wrap = 40;
constexpr int list_lines = (list_glyphs + list_wrap - 1) / list_wrap;

// The frame drawn in the frame cases, and the glyphs the demo draws in it:
// the list, the two texts, the credit line and SCORE 137.
constexpr std::int32_t demo_frame_number = 137;
constexpr int demo_glyphs = static_cast<int>(demo_char_list.size + demo_text_a.size +
                                             demo_text_b.size + demo_credit.size) + 9;
constexpr double frame_budget_s = 426.0 / 32 / 1000;

// The character that the sheet's cell for byte c was drawn from: the
// full-width form, in the same font, 8 pixels wide like the cell.
constexpr std::array<char16_t, 63> full_width_kana = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7,
    0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8,
    0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB,
    0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD,
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1,
    0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF,
    0x30F3, 0x309B, 0x309C};

char32_t full_width(unsigned char c)
{
    if (c >= 0x21 && c <= 0x7E)
        return c + 0xFEE0;
    if (c >= 0xA1 && c <= 0xDF)
        return full_width_kana[c - 0xA1];
    return U'\u3000';
}

void append_utf8(std::string& out, char32_t u) // u is in the BMP, above 0x7FF
{
    out += static_cast<char>(0xE0 | u >> 12);
    out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
}

// Everything the cases draw with, set up once.
std::array<std::string, list_lines> byte_lines; // the list's lines as bytes
std::array<std::string, list_lines> utf8_lines; // the same in full-width UTF-8
TTF_Font* ttf_font = nullptr;
std::array<SDL_Surface*, list_lines> ttf_rendered{};
SDL_Surface* direct_sheet = nullptr; // the shipped sheet, for the hand-written copy
std::array<Uint32, 256> direct_colours{};
std::filesystem::path variant_dir;
std::vector<Uint32> print_reference; // what sdl_jfont_print draws with the shipped sheet

int line_y(int line) { return line * jfont_cell; }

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

void draw_gfx()
{
    for (int i = 0; i < list_lines; ++i)
        stringRGBA(screen, 0, static_cast<Sint16>(line_y(i)), byte_lines[i].c_str(),
                   255, 255, 255, 255);
}

// Rendered, blitted and freed every frame, as text that may change is drawn.
void draw_ttf_each_frame()
{
    for (int i = 0; i < list_lines; ++i) {
        SDL_Surface* text =
            TTF_RenderUTF8_Solid(ttf_font, utf8_lines[i].c_str(), SDL_Color{255, 255, 255, 0});
        SDL_Rect to{0, static_cast<Sint16>(line_y(i)), 0, 0};
        SDL_BlitSurface(text, nullptr, screen, &to);
        SDL_FreeSurface(text);
    }
}

void draw_ttf_cached()
{
    for (int i = 0; i < list_lines; ++i) {
        SDL_Rect to{0, static_cast<Sint16>(line_y(i)), 0, 0};
        SDL_BlitSurface(ttf_rendered[i], nullptr, screen, &to);
    }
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

struct bench_case {
    const char* name;
    const char* what;    // for the report
    sheet_kind sheet;    // the library's sheet while the case runs
    bool uses_sheet;     // draws from it (the report then names its format)
    bool like_print;     // draws exactly what sdl_jfont_print draws with the shipped sheet
    int glyphs;          // glyphs per draw
    void (*draw)();
};

using enum sheet_kind;

constexpr bench_case cases[] = {
    {"jfont_print", "sdl_jfont_print, one call a line", shipped, true, true, list_glyphs,
     draw_print},
    {"jfont_mprint", "sdl_jfont_mprint, wrap 40, one call", shipped, true, true, list_glyphs,
     draw_mprint},
    {"blit_floor", "one SDL_UpperBlit a glyph and nothing else", shipped, true, true,
     list_glyphs, draw_blit_floor},
    {"direct_copy", "hand-written 8 x 8 colour-keyed copy into the pixels", shipped, false,
     true, list_glyphs, draw_direct},
    {"gfx_stringRGBA", "SDL_gfx stringRGBA, built-in 8 x 8 font, one call a line", shipped,
     false, false, list_glyphs, draw_gfx},
    {"ttf_render_each_frame",
     "SDL_ttf: render a line (solid, Misaki Gothic 2nd, 8 px), blit, free", shipped, false,
     false, list_glyphs, draw_ttf_each_frame},
    {"ttf_cached", "SDL_ttf: lines rendered once, then blitted", shipped, false, false,
     list_glyphs, draw_ttf_cached},
    {"jfont_print_bmp24", "sdl_jfont_print, the sheet saved as 24-bit BMP", bmp24, true, true,
     list_glyphs, draw_print},
    {"jfont_print_bmp32", "sdl_jfont_print, the sheet saved as 32-bit BMP", bmp32, true, true,
     list_glyphs, draw_print},
    {"jfont_print_display_format", "sdl_jfont_print, the sheet through SDL_DisplayFormat",
     display_format, true, true, list_glyphs, draw_print},
    {"jfont_print_display_format_rle",
     "sdl_jfont_print, the sheet through SDL_DisplayFormat, with SDL_RLEACCEL",
     display_format_rle, true, true, list_glyphs, draw_print},
    {"demo_frame_draw", "demo frame: clear and all its text", shipped, true, false,
     demo_glyphs, draw_demo},
    {"demo_frame_present", "demo frame: clear, all its text and SDL_UpdateRect", shipped,
     true, false, demo_glyphs, draw_demo_and_present},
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
    if (c.like_print && draw_on_navy(c.draw) != print_reference) {
        state.SkipWithError("draws other pixels than sdl_jfont_print");
        return;
    }
    state.SetLabel(c.uses_sheet ? std::string(c.what) + " (sheet: " + describe(jfont_sheet) + ")"
                                : c.what);
    for (auto _ : state) {
        c.draw();
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = c.glyphs;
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
    if (!screen || !write_sheet_variants() || TTF_Init() < 0)
        return false;
    for (int i = 0; i < list_lines; ++i) {
        const int first = i * list_wrap, n = std::min(list_wrap, list_glyphs - first);
        byte_lines[i].assign(char_list.c_str() + first, n);
        for (const char c : byte_lines[i])
            append_utf8(utf8_lines[i], full_width(static_cast<unsigned char>(c)));
    }
    ttf_font = TTF_OpenFont(JFONT_TTF_PATH, 8);
    if (!ttf_font)
        return false;
    for (int i = 0; i < list_lines; ++i) {
        ttf_rendered[i] =
            TTF_RenderUTF8_Solid(ttf_font, utf8_lines[i].c_str(), SDL_Color{255, 255, 255, 0});
        if (!ttf_rendered[i])
            return false;
    }
    direct_sheet = SDL_LoadBMP(JFONT_SHEET_PATH);
    if (!direct_sheet || direct_sheet->format->BitsPerPixel != 8)
        return false;
    const SDL_Palette* palette = direct_sheet->format->palette;
    for (int i = 0; i < palette->ncolors; ++i)
        direct_colours[i] = SDL_MapRGB(screen->format, palette->colors[i].r,
                                       palette->colors[i].g, palette->colors[i].b);
    if (!load_sheet(sheet_kind::shipped))
        return false;
    print_reference = draw_on_navy(draw_print);
    return true;
}

void tear_down()
{
    for (SDL_Surface* s : ttf_rendered)
        SDL_FreeSurface(s);
    if (ttf_font)
        TTF_CloseFont(ttf_font);
    TTF_Quit();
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
