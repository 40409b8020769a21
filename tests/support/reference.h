// The tests' own painter of what the library draws, apart from the library:
// glyphs that a test places itself, painted from their sheets' pixels or
// from bitmaps that the test read from a font file itself, every font pixel
// an n x n block; a shadow the glyphs' ink moved one block right
// and down; an outline their ink grown by one block on all eight sides; all
// effects of a call under all of its glyphs.
#pragma once

#include "port.h"

#include <cstdint>
#include <vector>

namespace test {

// An effect as a call asks for it: its kind (JFONT_EFFECT_) and colour.
struct Effect {
    int kind;
    Uint8 r, g, b;
};
inline constexpr Effect no_effect{JFONT_EFFECT_NONE, 0, 0, 0};

// A glyph's bitmap as a test read it from a font file: w x h pixels (at
// most 32 wide), bit c of rows[r] the ink of column c of row r.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rows;
};

// A glyph as the painter draws it: the 8 x 8 cell at (sx, sy) of a sheet, or
// a font file's bitmap, its top-left corner at (x, y); a sheet's cell in the
// sheet's own colours or, coloured, its ink all in (r, g, b) where the sheet
// is palettised (a true-colour sheet keeps its own, as the library's colour
// does); a bitmap's ink white or, coloured, in (r, g, b).
struct Placed {
    SDL_Surface* sheet;
    int sx, sy;
    std::int64_t x, y;
    bool coloured = false;
    Uint8 r = 0, g = 0, b = 0;
    const Bitmap* bitmap = nullptr; // in place of the sheet's cell
};

// Whether (col, row) of the cell at (sx, sy) is ink: within the cell and the
// sheet, and not the key, which is raw 0 in the tests' sheets and the
// shipped ones.
bool ink(SDL_Surface* sheet, int sx, int sy, int row, int col);

// Whether (col, row) of the glyph is ink: of its bitmap, or of its sheet's cell.
bool ink(const Placed& p, int row, int col);

// The raw value that SDL's blit gives in dst's format for an opaque colour:
// how dst shows it (its nearest palette entry on a palettised dst).
Uint32 value_of(SDL_Surface* dst, Uint8 r, Uint8 g, Uint8 b);

// Paints one call's glyphs on dst at scale n with effect e: every effect
// first, then every glyph, clipped at dst's edges.
void paint_reference(SDL_Surface* dst, const std::vector<Placed>& glyphs, int n, Effect e);

// An 8-bit surface with a palette of its own, a 6 x 7 x 6 cube of colours
// with navy last, filled with navy: a palettised game's screen.
SDL_Surface* make_palettised_display(int w, int h);

} // namespace test
