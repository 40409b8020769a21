// The tests' own painter (reference.h).
#include "reference.h"
#include "surfaces.h"

#include <gtest/gtest.h>

namespace test {

// Paints the expected picture block by block, for comparison with real drawing. paint_reference
// asks ink which font pixels are set, gets each flat colour's raw value from value_of, and lays
// effects and then glyphs through fill_block or paint_cell. make_palettised_display gives it an
// 8-bit surface to paint on.
bool ink(SDL_Surface* sheet, int sx, int sy, int row, int col)
{
    if (row < 0 || col < 0 || row >= 8 || col >= 8 || sx + col >= sheet->w || sy + row >= sheet->h)
        return false;
    return pixel(sheet, sx + col, sy + row) != 0;
}

bool ink(const Placed& p, int row, int col)
{
    if (!p.bitmap)
        return ink(p.sheet, p.sx, p.sy, row, col);
    const Bitmap& b = *p.bitmap;
    // The bounds are tested first, so neither the index nor the shift leaves its range.
    return row >= 0 && col >= 0 && row < b.h && col < b.w && (b.rows[std::size_t(row)] >> col & 1);
}

Uint32 value_of(SDL_Surface* dst, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* one = create_surface(1, 1, 8, 0, 0, 0, 0);
    const SDL_Color colour{r, g, b, 0};
    set_colours(one, &colour, 1, 1);
    Uint32 v = 0;
    // A failed expectation marks the test but lets it run on, so the surface is still freed and
    // the result is 0.
    EXPECT_TRUE(converted(one, 0, 1, dst, &v)) << "SDL's blit draws no opaque colour on dst";
    free_surface(one);
    return v;
}

void paint_reference(SDL_Surface* dst, const std::vector<Placed>& glyphs, int n, Effect e)
{
    // A glyph's size: its bitmap's, or its sheet's cell.
    const auto width = [](const Placed& p) { return p.bitmap ? p.bitmap->w : 8; };
    const auto height = [](const Placed& p) { return p.bitmap ? p.bitmap->h : 8; };
    if (e.kind != JFONT_EFFECT_NONE) {
        const Uint32 v = value_of(dst, e.r, e.g, e.b);
        for (const Placed& p : glyphs)
            for (int row = -1; row <= height(p); ++row)
                for (int col = -1; col <= width(p); ++col) {
                    // The loops reach one block beyond the glyph on each side, 10 x 10 places for
                    // a cell, since an outline spills over every edge. A shadow at column 8 comes
                    // from ink at column 7.
                    bool on = false;
                    if (e.kind == JFONT_EFFECT_SHADOW)
                        on = ink(p, row - 1, col - 1);
                    else
                        for (int dr = -1; dr <= 1; ++dr)
                            for (int dc = -1; dc <= 1; ++dc)
                                on |= ink(p, row + dr, col + dc);
                    if (on)
                        fill_block(dst, p.x + std::int64_t{col} * n, p.y + std::int64_t{row} * n,
                                   n, v);
                }
    }
    for (const Placed& p : glyphs) {
        if (!p.bitmap && (!p.coloured || !palette_of(p.sheet))) {
            paint_cell(dst, p.sheet, p.sx, p.sy, p.x, p.y, n);
            continue;
        }
        // White is reached only by uncoloured bitmaps: uncoloured sheet cells were painted above.
        const Uint32 v = p.coloured ? value_of(dst, p.r, p.g, p.b) : value_of(dst, 255, 255, 255);
        for (int row = 0; row < height(p); ++row)
            for (int col = 0; col < width(p); ++col)
                if (ink(p, row, col))
                    fill_block(dst, p.x + std::int64_t{col} * n, p.y + std::int64_t{row} * n, n, v);
    }
}

SDL_Surface* make_palettised_display(int w, int h)
{
    SDL_Surface* s = create_surface(w, h, 8, 0, 0, 0, 0);
    SDL_Color colours[256];
    // Red changes fastest, then green, then blue: entry 100 is (204, 84, 102). The cube fills 252
    // entries; 252 to 254 repeat its first three.
    for (int i = 0; i < 256; ++i)
        colours[i] = {Uint8(i % 6 * 51), Uint8(i / 6 % 7 * 42), Uint8(i / 42 % 6 * 51), 0};
    colours[255] = {0, 0, 128, 0};
    set_colours(s, colours, 0, 256);
    fill_rect(s, nullptr, 255);
    return s;
}

} // namespace test
