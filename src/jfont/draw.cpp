// The one blit path from a sheet's cell to the destination.
#include "draw.h"
#include "sheet.h"

// NOTE: SDL 1.2's SDL_Rect positions are 16-bit. A pen outside that range
// would wrap around onto the surface (x = 65546 landing at x = 10), so such a
// glyph is skipped: it lies wholly outside any SDL 1.2 surface anyway. SDL2's
// are int, but its clipping adds to them, so it keeps the same bound.
void jfont_blit_glyph(SDL_Surface* dst, const jfont_glyph& glyph, std::int64_t x, std::int64_t y)
{
    if (!jfont_in_reach(x, y))
        return;
    SDL_Surface* sheet = jfont_sheet_of(glyph.sheet);
    if (!sheet)
        return;
    SDL_Rect from{static_cast<Sint16>(glyph.x), static_cast<Sint16>(glyph.y), jfont_cell,
                  jfont_cell};
    SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), jfont_cell, jfont_cell};
    SDL_UpperBlit(sheet, &from, dst, &to);
}
