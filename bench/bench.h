// What the benchmark's files share: the display surface every case draws
// on, the type of a case, and the cases each file of cases offers.
#pragma once

#include "jfont.h"

#include <SDL.h>

#include <span>

extern SDL_Surface* screen; // the demo's 320 x 240 x 32 display, headless

// The library's glyph sheet while a case runs: the shipped one, or the same
// glyphs in another format.
enum class sheet_kind { shipped, bmp24, bmp32, display_format, display_format_rle };

struct bench_case {
    const char* name;
    const char* what;    // for the report
    sheet_kind sheet;    // the library's sheet while the case runs
    bool uses_sheet;     // draws from it (the report then names its format)
    const char* same_as; // a case that must draw the same pixels, or null
    int glyphs;          // glyphs per draw
    void (*draw)();
    int scale = 1;       // sdl_jfont_scale while the case runs
    int effect = JFONT_EFFECT_NONE;
};

// Draws the demo's character list on screen in four lines, one
// sdl_jfont_print a line.
void draw_char_list();

// The character list against the libraries one would pick instead, the
// bare blit and a hand-written copy, other sheet formats, demo frames.
std::span<const bench_case> peer_cases();
bool set_up_peers();
void tear_down_peers();

// Boxes against plain printing, effects against plain glyphs, scaled
// glyphs against plain blits of cells of their size.
std::span<const bench_case> layout_cases();
bool set_up_layout();
void tear_down_layout();
