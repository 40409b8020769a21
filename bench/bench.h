// What the benchmark's files share: the texts that the cases draw, and the
// drawing of the cases that live outside jfont_bench.cpp (the peers in
// peers.cpp, UTF-8 and the full-width sheet in kanji_bench.cpp).
#pragma once

#include "demo_texts.h"
#include "glyph_map.h"

#include <SDL.h>

#include <array>
#include <string>

extern SDL_Surface* screen; // the demo's display surface, 320 x 240 x 32

namespace bench {

// The demo's character list, drawn as the demo draws it: four lines of up to
// 40 glyphs from the top-left corner.
inline constexpr const auto& char_list = demo_char_list;
inline constexpr int list_glyphs = static_cast<int>(char_list.size);
inline constexpr int list_wrap = 40;
inline constexpr int list_lines = (list_glyphs + list_wrap - 1) / list_wrap;

inline int line_y(int line) { return line * jfont_cell; }

// The list's lines as byte text, from the start of set-up on.
extern std::array<std::string, list_lines> byte_lines;

// ---- peers.cpp: SDL_gfx and SDL_ttf ------------------------------------------

// Opens the font that the sheets come from at 8 pixels and renders the cached
// case's lines; false when that fails.
bool set_up_peers();
void tear_down_peers();

void draw_gfx();                  // SDL_gfx's built-in 8 x 8 font, the list
void draw_ttf_each_frame();       // the list in full-width forms, rendered and blitted
void draw_ttf_cached();           // the same, rendered once
void draw_ttf_kanji_each_frame(); // the kanji text, rendered and blitted

// ---- kanji_bench.cpp: UTF-8 text and the full-width sheet ---------------------

// Four lines of 40 full-width characters, kanji and kana, in UTF-8: every
// character one cell of the full-width sheet, 8 pixels wide in the font too.
inline constexpr int kanji_lines = 4;
inline constexpr int kanji_per_line = 40;
inline constexpr int kanji_glyphs = kanji_lines * kanji_per_line;
const std::array<std::string, kanji_lines>& kanji_text();

bool load_kanji_sheet(); // the shipped full-width sheet, through the library
void draw_print_utf8_kanji();
void draw_mprint_utf8_kanji();
void draw_print_utf8_list(); // the list, as UTF-8, through sdl_jfont_print_utf8
void reload_kanji_sheet();   // frees the full-width sheet and loads it again

// The heap that the loaded full-width sheet keeps, in bytes.
long kanji_sheet_heap_bytes();

} // namespace bench
