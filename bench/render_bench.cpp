// Time per glyph against SDL2: the demo's character list drawn by
// sdl_jfont_print on an SDL2 surface of the demo's size (to set beside the
// SDL 1.2 figures of jfont_bench, through the compatibility layer), and
// through SDL2's software renderer on that surface by sdl_jfont_render_print,
// against the floor of each: one SDL_UpperBlit, or one SDL_RenderCopy of an
// 8 x 8 region of a texture like the library's, a glyph. Then kanji both
// ways, colour, and the first draw from the full-width sheet, which makes
// its texture.
//
//   jfont_sdl2_bench [benchmark flags]   times every case
//   jfont_sdl2_bench --repeat CASE K     draws one case K times, untimed, for
//                                        counting instructions under callgrind
#include "bench.h"
#include "jfont.h"
#include "sheet.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

SDL_Surface* screen = nullptr; // 320 x 240, XRGB8888, as the demo's display

std::array<std::string, bench::list_lines> bench::byte_lines;

namespace {

using namespace bench;

SDL_Renderer* renderer = nullptr;   // SDL2's software renderer, on screen
SDL_Texture* floor_sheet = nullptr; // the sheet as the library makes its texture

constexpr SDL_Color yellow{255, 216, 0, 255};

// ---- the cases' drawing ------------------------------------------------------

void draw_print()
{
    for (int i = 0; i < list_lines; ++i)
        sdl_jfont_print(screen, 0, line_y(i), "%s", byte_lines[i].c_str());
}

// Where glyph i of the list goes, and the cell it comes from.
void list_glyph(int i, SDL_Rect& from, SDL_Rect& to)
{
    const auto c = static_cast<unsigned char>(char_list.bytes[i]);
    from = {jfont_x[c], jfont_y[c], jfont_cell, jfont_cell};
    to = {i % list_wrap * jfont_cell, line_y(i / list_wrap), jfont_cell, jfont_cell};
}

void draw_blit_floor()
{
    for (int i = 0; i < list_glyphs; ++i) {
        SDL_Rect from, to;
        list_glyph(i, from, to);
        SDL_UpperBlit(jfont_sheet, &from, screen, &to);
    }
}

void draw_render_print()
{
    for (int i = 0; i < list_lines; ++i)
        sdl_jfont_render_print(renderer, 0, line_y(i), "%s", byte_lines[i].c_str());
    SDL_RenderFlush(renderer);
}

void draw_render_copy_floor()
{
    for (int i = 0; i < list_glyphs; ++i) {
        SDL_Rect from, to;
        list_glyph(i, from, to);
        SDL_RenderCopy(renderer, floor_sheet, &from, &to);
    }
    SDL_RenderFlush(renderer);
}

void draw_render_print_colour()
{
    sdl_jfont_color(yellow.r, yellow.g, yellow.b);
    draw_render_print();
    sdl_jfont_color_reset();
}

void draw_render_copy_floor_colour()
{
    SDL_SetTextureColorMod(floor_sheet, yellow.r, yellow.g, yellow.b);
    draw_render_copy_floor();
    SDL_SetTextureColorMod(floor_sheet, 255, 255, 255);
}

void draw_render_print_utf8_kanji()
{
    for (int i = 0; i < kanji_lines; ++i)
        sdl_jfont_render_print_utf8(renderer, 0, line_y(i), "%s", kanji_text()[i].c_str());
    SDL_RenderFlush(renderer);
}

// The first kanji a renderer draws makes the full-width sheet's texture.
void draw_first_kanji()
{
    sdl_jfont_render_release(renderer);
    sdl_jfont_render_print_utf8(renderer, 0, 0, "%s", "漢");
    SDL_RenderFlush(renderer);
}

// The shipped sheet as a texture made the way the library makes its own:
// ARGB8888, black clear, blended, nearest-neighbour.
SDL_Texture* make_floor_texture()
{
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(jfont_sheet, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return nullptr;
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            row[x] = (row[x] & 0xFFFFFF) == 0 ? 0 : row[x] | 0xFF000000;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (t) {
        SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    SDL_FreeSurface(argb);
    return t;
}

// ---- the cases -------------------------------------------------------------------

// What a case must draw, checked before it is timed.
enum class same_as { anything, print, print_colour, kanji_print };

struct bench_case {
    const char* name;
    const char* what; // for the report
    same_as reference;
    int glyphs; // per draw
    void (*draw)();
};

constexpr bench_case cases[] = {
    {"sdl2_print", "sdl_jfont_print on an SDL2 surface, one call a line", same_as::print,
     list_glyphs, draw_print},
    {"sdl2_blit_floor", "one SDL_UpperBlit a glyph on an SDL2 surface, and nothing else",
     same_as::print, list_glyphs, draw_blit_floor},
    {"sdl2_print_utf8_kanji", "sdl_jfont_print_utf8 on an SDL2 surface, 160 kanji and kana",
     same_as::kanji_print, kanji_glyphs, draw_print_utf8_kanji},
    {"render_print", "sdl_jfont_render_print, software renderer, one call a line",
     same_as::print, list_glyphs, draw_render_print},
    {"render_copy_floor", "one SDL_RenderCopy of an 8 x 8 texture region a glyph",
     same_as::print, list_glyphs, draw_render_copy_floor},
    {"render_print_colour", "sdl_jfont_render_print in colour (texture colour modulation)",
     same_as::print_colour, list_glyphs, draw_render_print_colour},
    {"render_copy_floor_colour", "one SDL_RenderCopy a glyph, colour-modulated",
     same_as::print_colour, list_glyphs, draw_render_copy_floor_colour},
    {"render_print_utf8_kanji", "sdl_jfont_render_print_utf8, 160 kanji and kana",
     same_as::kanji_print, kanji_glyphs, draw_render_print_utf8_kanji},
    {"render_first_kanji",
     "the first kanji drawn on a renderer, which makes the full-width sheet's texture",
     same_as::anything, 1, draw_first_kanji},
};

// The colours of what draw draws on navy; the display's unused byte, which
// blending writes and blits do not, is left out.
std::vector<Uint32> draw_on_navy(void (*draw)())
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

void draw_print_colour()
{
    sdl_jfont_color(yellow.r, yellow.g, yellow.b);
    draw_print();
    sdl_jfont_color_reset();
}

std::vector<Uint32> reference(same_as what)
{
    switch (what) {
    case same_as::print: return draw_on_navy(draw_print);
    case same_as::print_colour: return draw_on_navy(draw_print_colour);
    case same_as::kanji_print: return draw_on_navy(draw_print_utf8_kanji);
    case same_as::anything: break;
    }
    return {};
}

void run_case(benchmark::State& state, const bench_case& c)
{
    if (c.reference != same_as::anything && draw_on_navy(c.draw) != reference(c.reference)) {
        state.SkipWithError("draws other pixels than its surface function");
        return;
    }
    state.SetLabel(c.what);
    for (auto _ : state) {
        c.draw();
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = c.glyphs;
    state.counters["per_glyph"] = benchmark::Counter(
        c.glyphs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- set-up --------------------------------------------------------------------

bool set_up()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return false;
    screen = SDL_CreateRGBSurface(0, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    if (!renderer || sdl_jfont_load(JFONT_SHEET_PATH) != 0 || !load_kanji_sheet())
        return false;
    for (int i = 0; i < list_lines; ++i) {
        const int first = i * list_wrap, n = std::min(list_wrap, list_glyphs - first);
        byte_lines[i].assign(char_list.c_str() + first, n);
    }
    floor_sheet = make_floor_texture();
    return floor_sheet != nullptr;
}

void tear_down()
{
    sdl_jfont_render_release(renderer);
    SDL_DestroyTexture(floor_sheet);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    sdl_jfont_quit();
    SDL_Quit();
}

int repeat_case(const char* name, const char* count)
{
    const long k = std::strtol(count, nullptr, 10);
    for (const bench_case& c : cases)
        if (std::strcmp(name, c.name) == 0 && k > 0) {
            for (long i = 0; i < k; ++i)
                c.draw();
            return 0;
        }
    std::fprintf(stderr, "jfont_sdl2_bench: no case %s, or a bad count %s\n", name, count);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // NOTE: always the dummy driver, as in jfont_bench: the figures are of drawing.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!set_up()) {
        std::fprintf(stderr, "jfont_sdl2_bench: set-up failed: %s\n", SDL_GetError());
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
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            status = 2;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    tear_down();
    return status;
}
