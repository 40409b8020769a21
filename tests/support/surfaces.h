// Test helpers for drawing on real SDL surfaces and reading back what was
// drawn, glyph by glyph.
#pragma once

#include "port.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {

inline constexpr Uint32 navy = 0x000080; // RGB(0, 0, 128) on the 32-bit display format

// A 32-bit XRGB surface like the display, filled with navy.
SDL_Surface* make_display(int w, int h);

// A 320 x 48 sheet in which every cell differs from every other and none is
// blank or solid: 8-bit with palette index 0 as the key, or 24-bit with black
// as the key. The cell of code c is recognisable from any of its pixels rows.
SDL_Surface* make_fixture_sheet(bool palettised);

// A full-width sheet of 94 x 94 cells, 752 x 752 pixels, made like the
// fixture sheet but in inks of its own: every cell differs from every other
// and from every cell of the fixture sheet, and each has ink on all four of
// its edges.
SDL_Surface* make_fixture_kanji_sheet(bool palettised = true);

// A palettised sheet of columns x rows cells with every pixel inked, so that
// a glyph's box is its whole cell.
SDL_Surface* make_solid_sheet(int columns, int rows);

// Saves surface as a BMP in the test's scratch folder (removed when the
// test ends) and returns its path.
std::string save_temp_bmp(SDL_Surface* surface, const std::string& name);

// Saves surface as a BMP in the build's folder of failure pictures, for a
// person to open, and returns its path: for failing tests only.
std::string save_failure_bmp(SDL_Surface* surface, const std::string& name);

// The corner of byte code's 8 x 8 cell in a byte sheet, where the sheet
// generator puts it (tests/byte_cases.py reads it from tools/make_sheet.py):
// the tests' own map of the codes, apart from the library's.
struct SheetCell {
    int x, y;
};
SheetCell byte_cell(unsigned char code);

// Paints the glyph of code at (x, y) pixel by pixel, skipping pixels whose
// raw value is the sheet's key and clipping at dst's edges: an independent
// model of the font's one blit per glyph.
void paint_glyph(SDL_Surface* dst, SDL_Surface* sheet, unsigned char code,
                 std::int64_t x, std::int64_t y);

// Stores in *value the raw value that SDL's blit gives in dst's format for
// the raw value raw of a surface in like's format (palette included) with
// the colour key key, which is how dst shows that pixel; false when SDL's
// blit leaves the pixel as it was (as SDL 2.26's does for every pixel from a
// 24-bit surface keyed with 0 to an 8-bit one).
bool converted(SDL_Surface* like, Uint32 key, Uint32 raw, SDL_Surface* dst, Uint32* value);

// Paints the 8 x 8 cell at (sx, sy) of sheet at (x, y) of dst with every
// pixel a scale x scale square, skipping the sheet's key (raw 0 when it has
// none), what lies beyond its edges and what SDL's blit would not draw,
// clipped at dst's edges. Any formats.
void paint_cell(SDL_Surface* dst, SDL_Surface* sheet, int sx, int sy, std::int64_t x,
                std::int64_t y, int scale = 1);

// Fills the size x size square at (x, y) of dst with the raw value, clipped.
void fill_block(SDL_Surface* dst, std::int64_t x, std::int64_t y, int size, Uint32 value);

// Stores the raw value v at (x, y) of s, in s's own format.
void write_raw(SDL_Surface* s, int x, int y, Uint32 v);

// Whether the 8 x 8 block at (x, y) of surface shows the sheet's cell at
// (sx, sy) drawn on navy.
bool shows_cell(SDL_Surface* surface, int x, int y, SDL_Surface* sheet, int sx, int sy);

// "" when a and b hold the same pixels (the bits of their raw values given,
// colour without the display's unused byte by default); otherwise the first
// differing pixel, and both images are saved as failure pictures (named after
// what) for a person to look at.
std::string compare(SDL_Surface* actual, SDL_Surface* expected, const std::string& what,
                    Uint32 bits = 0xFFFFFF);

// The code whose glyph, drawn on navy, fills the 8 x 8 block at (x, y) of
// surface; -1 when the block is plain navy, -2 when it matches no glyph.
// Codes that share a cell decode as the first of them from 0x20 upwards,
// so control codes read back as the space whose cell they show.
int decode_cell(SDL_Surface* surface, SDL_Surface* sheet, int x, int y);

// Decodes consecutive cells from (x, y) rightwards until a plain navy block
// or the surface's edge.
std::vector<int> decode_line(SDL_Surface* surface, SDL_Surface* sheet, int x, int y);

Uint32 pixel(SDL_Surface* surface, int x, int y);

// Every byte code from 1 to 255 in order: a text that draws every glyph.
std::string every_code();

} // namespace test
