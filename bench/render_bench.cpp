// Time per glyph against SDL2: the demo's character list drawn by
// sdl_jfont_print on an SDL2 surface of the demo's size (to set beside the
// SDL 1.2 figures of jfont_bench, through the compatibility layer), and
// through SDL2's software renderer on that surface by sdl_jfont_render_print,
// against the floor of each: one SDL_UpperBlit, or one SDL_RenderCopy of an
// 8 x 8 region of a texture like the library's, a glyph. Then colour, kanji,
// scale, an outline and a box through the renderer, each against the same on
// a surface, and the first draw from the full-width sheet, which makes its
// texture. Every case is checked to draw the pixels of its surface form.
// Where DISPLAY names an X server with GL (scripts/bench starts Xvfb, with
// Mesa's llvmpipe), 1,600 glyphs through SDL2's OpenGL renderer too, in the
// library's lists of triangles against one copy a glyph, both timed in real
// time to the last pixel drawn; their instructions are not counted, as the
// work is the GL driver's, on threads of its own.
//
//   jfont_sdl2_bench [benchmark flags]   times every case
//   jfont_sdl2_bench --repeat CASE K     draws one case K times, untimed, for
//                                        counting instructions under callgrind
#include "bench.h"
#include "jfont.h"
#include "kanji_text.h"
#include "run_case.h"
#include "compat/state.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

SDL_Surface* screen = nullptr; // 320 x 240, XRGB8888, as the demo's display

namespace {

SDL_Renderer* renderer = nullptr;   // SDL2's software renderer, on screen
SDL_Texture* floor_sheet = nullptr; // the sheet as the library makes its texture
SDL_Window* gl_window = nullptr;    // 320 x 320, with SDL2's OpenGL renderer
SDL_Renderer* gl = nullptr;

std::array<std::string, list_lines> byte_lines; // the list's lines

constexpr SDL_Color yellow{255, 216, 0, 255};

// A villager's words, in a box 40 cells wide that breaks them into 4 lines.
constexpr const char* greeting =
    "「ようこそ、たびのかた。このむらは、むかしから『かぜのむら』とよばれておるのだ。"
    "きたのやまからふくかぜが、はたけをそだて、みずぐるまをまわし、ひとびとのくらしを"
    "ささえてきた。だが、このところかぜがぴたりとやんでしもうた……。すまぬが、やまの"
    "うえのほこらをしらべてはくれんかのう。おれいなら、ちゃんとよういしてあるのだ。」";
constexpr int greeting_chars = 160;
constexpr SDL_Rect greeting_box{0, 0, 40 * jfont_cell, 0};
// The same with three words coloured by markup.
constexpr const char* marked_greeting =
    "「ようこそ、たびのかた。このむらは、むかしから{color=#FFD800}『かぜのむら』{/color}とよばれておるのだ。"
    "きたのやまからふくかぜが、はたけをそだて、みずぐるまをまわし、ひとびとのくらしを"
    "ささえてきた。だが、このところかぜがぴたりとやんでしもうた……。すまぬが、やまの"
    "うえの{color=#FF9040}ほこら{/color}をしらべてはくれんかのう。{color=#80E0FF}おれい{/color}なら、ちゃんとよういしてあるのだ。」";

// ---- the cases' drawing: on the surface --------------------------------------

void draw_print()
{
    for (int i = 0; i < list_lines; ++i)
        sdl_jfont_print(screen, 0, line_y(i), "%s", byte_lines[i].c_str());
}

// Where glyph i of the list goes at scale n, and the cell it comes from.
void list_glyph(int i, int n, SDL_Rect& from, SDL_Rect& to)
{
    const auto c = static_cast<unsigned char>(char_list.bytes[i]);
    const int wrap = list_wrap / n;
    from = {jfont_x[c], jfont_y[c], jfont_cell, jfont_cell};
    to = {i % wrap * jfont_cell * n, i / wrap * jfont_cell * n, jfont_cell * n, jfont_cell * n};
}

void draw_blit_floor()
{
    for (int i = 0; i < list_glyphs; ++i) {
        SDL_Rect from, to;
        list_glyph(i, 1, from, to);
        SDL_UpperBlit(jfont_sheet, &from, screen, &to);
    }
}

void draw_print_colour()
{
    sdl_jfont_color(yellow.r, yellow.g, yellow.b);
    draw_print();
    sdl_jfont_color_reset();
}

void draw_print_utf8_kanji()
{
    for (int i = 0; i < kanji_lines; ++i)
        sdl_jfont_print_utf8(screen, 0, line_y(i), "%s", kanji_source[i]);
}

void draw_mprint_scale_2() { sdl_jfont_mprint(screen, 0, 0, list_wrap / 2, "%s", char_list.c_str()); }

void draw_box() { sdl_jfont_box_utf8(screen, &greeting_box, JFONT_ALIGN_LEFT, "%s", greeting); }

void draw_box_markup()
{
    sdl_jfont_box_utf8(screen, &greeting_box, JFONT_MARKUP, "%s", marked_greeting);
}

// ---- the cases' drawing: through the renderer ----------------------------------

void draw_render_print()
{
    for (int i = 0; i < list_lines; ++i)
        sdl_jfont_render_print(renderer, 0, line_y(i), "%s", byte_lines[i].c_str());
    SDL_RenderFlush(renderer);
}

template <int n>
void draw_render_copy_floor()
{
    for (int i = 0; i < list_glyphs; ++i) {
        SDL_Rect from, to;
        list_glyph(i, n, from, to);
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
    draw_render_copy_floor<1>();
    SDL_SetTextureColorMod(floor_sheet, 255, 255, 255);
}

void draw_render_print_utf8_kanji()
{
    for (int i = 0; i < kanji_lines; ++i)
        sdl_jfont_render_print_utf8(renderer, 0, line_y(i), "%s", kanji_source[i]);
    SDL_RenderFlush(renderer);
}

void draw_render_mprint_scale_2()
{
    sdl_jfont_render_mprint(renderer, 0, 0, list_wrap / 2, "%s", char_list.c_str());
    SDL_RenderFlush(renderer);
}

void draw_render_box()
{
    sdl_jfont_render_box_utf8(renderer, &greeting_box, JFONT_ALIGN_LEFT, "%s", greeting);
    SDL_RenderFlush(renderer);
}

// The box as a page typed out to its last character.
void draw_render_box_page()
{
    sdl_jfont_render_box_page_utf8(renderer, &greeting_box, JFONT_ALIGN_LEFT, 0, greeting_chars,
                                   "%s", greeting);
    SDL_RenderFlush(renderer);
}

void draw_render_box_markup()
{
    sdl_jfont_render_box_utf8(renderer, &greeting_box, JFONT_MARKUP, "%s", marked_greeting);
    SDL_RenderFlush(renderer);
}

// ---- the cases' drawing: through the OpenGL renderer ------------------------------

constexpr int gl_lines = 40; // of 40 glyphs: 1,600
std::array<std::string, gl_lines> gl_text; // the character list, over and over

// One call a line, then what was drawn read back, so that the time is the
// GL driver's too.
void draw_gl_lines()
{
    for (int i = 0; i < gl_lines; ++i)
        sdl_jfont_render_print(gl, 0, line_y(i), "%s", gl_text[i].c_str());
    Uint32 pixel;
    const SDL_Rect last{319, 319, 1, 1};
    SDL_RenderReadPixels(gl, &last, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

void draw_gl_print() { draw_gl_lines(); }

void draw_gl_print_copies()
{
    jfont_switch.per_glyph_copies = true;
    draw_gl_lines();
    jfont_switch.per_glyph_copies = false;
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

using enum sheet_kind;
using enum sheet_read;

constexpr bench_case cases[] = {
    {"sdl2_print", "sdl_jfont_print on an SDL2 surface, one call a line", shipped, byte_sheet,
     nullptr, list_glyphs, draw_print},
    {"sdl2_blit_floor", "one SDL_UpperBlit a glyph on an SDL2 surface, and nothing else",
     shipped, byte_sheet, "sdl2_print", list_glyphs, draw_blit_floor},
    {"sdl2_print_colour", "sdl_jfont_print in colour on an SDL2 surface", shipped, byte_sheet,
     nullptr, list_glyphs, draw_print_colour},
    {"sdl2_print_utf8_kanji", "sdl_jfont_print_utf8 on an SDL2 surface, 160 kanji and kana",
     shipped, kanji_sheet, nullptr, kanji_glyphs, draw_print_utf8_kanji},
    {"sdl2_mprint_scale_2", "sdl_jfont_mprint at scale 2 on an SDL2 surface, wrap 20", shipped,
     byte_sheet, nullptr, list_glyphs, draw_mprint_scale_2, 2},
    {"sdl2_print_outline", "sdl_jfont_print with JFONT_EFFECT_OUTLINE on an SDL2 surface",
     shipped, byte_sheet, nullptr, list_glyphs, draw_print, 1, JFONT_EFFECT_OUTLINE},
    {"sdl2_box_japanese", "sdl_jfont_box_utf8 on an SDL2 surface, 160 kana, 40 cells wide",
     shipped, kanji_sheet, nullptr, greeting_chars, draw_box},
    {"render_print", "sdl_jfont_render_print, software renderer, one call a line", shipped,
     byte_sheet, "sdl2_print", list_glyphs, draw_render_print},
    {"render_copy_floor", "one SDL_RenderCopy of an 8 x 8 texture region a glyph", shipped, none,
     "sdl2_print", list_glyphs, draw_render_copy_floor<1>},
    {"render_print_colour", "sdl_jfont_render_print in colour (texture colour modulation)",
     shipped, byte_sheet, "sdl2_print_colour", list_glyphs, draw_render_print_colour},
    {"render_copy_floor_colour", "one SDL_RenderCopy a glyph, colour-modulated", shipped, none,
     "sdl2_print_colour", list_glyphs, draw_render_copy_floor_colour},
    {"render_print_utf8_kanji", "sdl_jfont_render_print_utf8, 160 kanji and kana", shipped,
     kanji_sheet, "sdl2_print_utf8_kanji", kanji_glyphs, draw_render_print_utf8_kanji},
    {"render_mprint_scale_2", "sdl_jfont_render_mprint at scale 2, wrap 20", shipped, byte_sheet,
     "sdl2_mprint_scale_2", list_glyphs, draw_render_mprint_scale_2, 2},
    {"render_copy_floor_scale_2", "one SDL_RenderCopy a glyph, 8 x 8 to 16 x 16", shipped, none,
     "sdl2_mprint_scale_2", list_glyphs, draw_render_copy_floor<2>},
    {"render_print_outline", "sdl_jfont_render_print with JFONT_EFFECT_OUTLINE", shipped,
     byte_sheet, "sdl2_print_outline", list_glyphs, draw_render_print, 1, JFONT_EFFECT_OUTLINE},
    {"render_box_japanese", "sdl_jfont_render_box_utf8, 160 kana, 40 cells wide", shipped,
     kanji_sheet, "sdl2_box_japanese", greeting_chars, draw_render_box},
    {"sdl2_box_markup", "sdl_jfont_box_utf8 on an SDL2 surface, the same box, three words coloured by markup",
     shipped, kanji_sheet, nullptr, greeting_chars, draw_box_markup},
    {"render_box_page", "sdl_jfont_render_box_page_utf8 of the same box, typed out to its end",
     shipped, kanji_sheet, "sdl2_box_japanese", greeting_chars, draw_render_box_page},
    {"render_box_markup", "sdl_jfont_render_box_utf8 of the same box, three words coloured by markup",
     shipped, kanji_sheet, "sdl2_box_markup", greeting_chars, draw_render_box_markup},
    {"render_first_kanji",
     "the first kanji drawn on a renderer, which makes the full-width sheet's texture", shipped,
     kanji_sheet, nullptr, 1, draw_first_kanji},
};

constexpr bench_case gl_cases[] = {
    {"gl_print", "sdl_jfont_render_print, SDL2's OpenGL renderer, in lists of triangles",
     shipped, byte_sheet, nullptr, gl_lines * list_wrap, draw_gl_print},
    {"gl_print_copies", "the same, one SDL_RenderCopy a glyph (forced)", shipped, byte_sheet,
     nullptr, gl_lines * list_wrap, draw_gl_print_copies},
};

std::map<std::string, std::vector<Uint32>> references; // what each named case draws

const bench_case* find_case(const std::string& name) { return find_case(cases, name); }

void run_case(benchmark::State& state, const bench_case& c)
{
    if (!draws_its_reference(state, c, references, apply_style))
        return;
    apply_style(c);
    state.SetLabel(c.what);
    time_case(state, c);
    reset_style();
}

// ---- set-up --------------------------------------------------------------------

// What draw draws through the OpenGL renderer on navy.
std::vector<Uint32> drawn_through_gl(void (*draw)())
{
    SDL_SetRenderDrawColor(gl, 0, 0, 128, 255);
    SDL_RenderClear(gl);
    draw();
    std::vector<Uint32> out(320 * 320);
    SDL_RenderReadPixels(gl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 320 * 4);
    return out;
}

// The OpenGL renderer on a window of DISPLAY's X server, where there is
// one, its triangles checked to draw what its copies draw; false when there
// is none.
bool set_up_gl()
{
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    gl_window = SDL_CreateWindow("jfont bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 320, 320, SDL_WINDOW_OPENGL);
    gl = gl_window ? SDL_CreateRenderer(gl_window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info;
    if (!gl || SDL_GetRendererInfo(gl, &info) != 0 || std::strcmp(info.name, "opengl") != 0)
        return false;
    for (int i = 0; i < gl_lines; ++i)
        for (int k = 0; k < list_wrap; ++k)
            gl_text[i] += char_list.bytes[(i * list_wrap + k) % list_glyphs];
    return drawn_through_gl(draw_gl_print) == drawn_through_gl(draw_gl_print_copies);
}

bool set_up()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return false;
    screen = SDL_CreateRGBSurface(0, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    if (!renderer || sdl_jfont_load(JFONT_SHEET_PATH) != 0 ||
        sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH) != 0)
        return false;
    for (int i = 0; i < list_lines; ++i) {
        const int first = i * list_wrap, n = std::min(list_wrap, list_glyphs - first);
        byte_lines[i].assign(char_list.c_str() + first, n);
    }
    floor_sheet = make_floor_texture();
    for (const bench_case& c : cases)
        if (c.same_as && !references.count(c.same_as)) {
            const bench_case* reference = find_case(c.same_as);
            if (!reference)
                return false;
            references[c.same_as] = case_on_navy(*reference, apply_style);
        }
    return floor_sheet != nullptr;
}

void tear_down()
{
    sdl_jfont_render_release(renderer);
    if (gl)
        sdl_jfont_render_release(gl), SDL_DestroyRenderer(gl);
    if (gl_window)
        SDL_DestroyWindow(gl_window);
    SDL_DestroyTexture(floor_sheet);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    sdl_jfont_quit();
    SDL_Quit();
}

} // namespace

int main(int argc, char** argv)
{
    // NOTE: the dummy driver, as in jfont_bench: the figures are of drawing.
    // The OpenGL renderer's window needs X; the surfaces draw alike on either.
    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "dummy", 1);
    if (!set_up()) {
        std::fprintf(stderr, "jfont_sdl2_bench: set-up failed: %s\n", SDL_GetError());
        tear_down();
        return 1;
    }
    int status = 0;
    if (argc == 4 && std::strcmp(argv[1], "--repeat") == 0) {
        status = repeat_case(cases, apply_style, argv[2], argv[3]);
    } else {
        for (const bench_case& c : cases)
            benchmark::RegisterBenchmark(c.name, run_case, c);
        if (set_up_gl())
            for (const bench_case& c : gl_cases)
                benchmark::RegisterBenchmark(c.name, run_case, c)->UseRealTime();
        else if (std::getenv("DISPLAY"))
            std::fprintf(stderr, "jfont_sdl2_bench: no OpenGL renderer, or its triangles and "
                                 "copies differ: %s\n", SDL_GetError());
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
