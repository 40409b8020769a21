// The one blit path from a sheet's cell to the destination.
#include "draw.h"
#include "sheet.h"

namespace {

SDL_Surface* sheet_of(const jfont_glyph& g)
{
    switch (g.sheet) {
    case jfont_byte_sheet: return jfont_sheet;
    case jfont_kanji_sheet_id: return jfont_kanji_sheet;
    }
    return nullptr;
}

} // namespace

// NOTE: SDL_Rect positions are 16-bit. A pen outside that range would wrap
// around onto the surface (x = 65546 landing at x = 10), so such a glyph is
// skipped: it lies wholly outside any SDL surface anyway.
void jfont_blit_glyph(SDL_Surface* dst, const jfont_glyph& glyph, std::int64_t x, std::int64_t y)
{
    if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX)
        return;
    SDL_Surface* sheet = sheet_of(glyph);
    if (!sheet)
        return;
    SDL_Rect from{static_cast<Sint16>(glyph.x), static_cast<Sint16>(glyph.y), jfont_cell,
                  jfont_cell};
    SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), jfont_cell, jfont_cell};
    SDL_UpperBlit(sheet, &from, dst, &to);
}
