// What the benchmark's files share: the display surface every case draws
// on, the text most cases draw, the type of a case, and the cases each file
// of cases offers. jfont_bench.cpp runs them all and reports.
#pragma once

#include "demo_texts.h"
#include "font/glyph_map.h"
#include "jfont.h"

#include <SDL.h>

#include <span>
#include <string>

extern SDL_Surface* screen; // the demo's 320 x 240 x 32 display, headless

// The demo's character list, drawn as the demo draws it: four lines of up to
// 40 glyphs from the top-left corner.
inline constexpr const auto& char_list = demo_char_list;
inline constexpr int list_glyphs = static_cast<int>(char_list.size);
inline constexpr int list_wrap = 40;
inline constexpr int list_lines = (list_glyphs + list_wrap - 1) / list_wrap;

inline int line_y(int line) { return line * jfont_cell; }

// The library's byte sheet while a case runs: the shipped one, or the same
// glyphs in another format. The shipped full-width sheet stays loaded.
enum class sheet_kind { shipped, bmp24, bmp32, display_format, display_format_rle };

// The sheet whose format a case's report names.
enum class sheet_read { none, byte_sheet, kanji_sheet };

struct bench_case {
    const char* name;
    const char* what;    // for the report
    sheet_kind sheet;    // the library's byte sheet while the case runs
    sheet_read reads;    // the sheet it draws from
    const char* same_as; // a case that must draw the same pixels, or null
    int glyphs;          // glyphs per draw
    void (*draw)();
    int scale = 1;       // sdl_jfont_scale while the case runs
    int effect = JFONT_EFFECT_NONE;
    long (*heap_bytes)() = nullptr; // what the case keeps of the heap, for the report
    long (*packed_bytes)() = nullptr; // what that heap is set against: bitmaps packed
    // Makes what only this case draws with, the first time it runs (a font
    // that is slow to open, which no other case's process should pay for).
    bool (*prepare)() = nullptr;
};

// Draws the demo's character list on screen in four lines, one
// sdl_jfont_print a line.
void draw_char_list();

// The character list against the libraries one would pick instead, the
// bare blit and a hand-written copy, other sheet formats, demo frames
// (peer_cases.cpp).
std::span<const bench_case> peer_cases();
bool set_up_peers();
void tear_down_peers();

// Renders line with SDL_ttf (the font the sheets come from, at 8 pixels,
// solid), blits it at (0, y) and frees it, as a game without a cache of its
// own draws text that may change each frame.
void draw_ttf_line(const std::string& line, int y);

// count of the list's bytes from from, as UTF-8: half-width katakana from
// U+FF61 on (kanji_cases.cpp).
std::string list_as_utf8(int from, int count);

// Kanji and kana through the UTF-8 path from the full-width sheet, against
// the byte path and SDL_ttf; the list as UTF-8; loading the full-width
// sheet (kanji_cases.cpp). Set up after the peers.
std::span<const bench_case> kanji_cases();
bool set_up_kanji();

// Boxes against plain printing, effects against plain glyphs, scaled
// glyphs against plain blits of cells of their size (layout_cases.cpp).
std::span<const bench_case> layout_cases();
bool set_up_layout();
void tear_down_layout();

// The elder's request: 160 kanji and kana that a box 40 cells wide breaks
// into four lines (layout_cases.cpp).
const std::string& elder_text();

// The core API's sdl_jfont_draw with a font object against the old calls
// that draw the same (core_cases.cpp). Set up after the layout cases.
std::span<const bench_case> core_cases();
bool set_up_core();
void tear_down_core();

// The hand-written limits of writing glyphs in place, 64-bit masks on the
// 32-bit display, on a 16-bit surface, at scale 2 and outlined, and
// sdl_jfont_print on the 16-bit surface (direct_cases.cpp).
std::span<const bench_case> direct_cases();
bool set_up_direct();
void tear_down_direct();

// Kanji of Shinonome's 12 and 16 pixel PCF fonts against hand-written
// writes of their bitmaps, opening the 16 pixel one, and DotGothic16 at 16
// pixels against SDL_ttf (file_cases.cpp). Set up after the peers, whose
// SDL_ttf it draws with.
std::span<const bench_case> file_cases();
bool set_up_files();
void tear_down_files();
