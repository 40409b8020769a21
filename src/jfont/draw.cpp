// The one blit path from a sheet's cell, or a cached copy of it, to the
// destination.
#include "draw.h"
#include "cell_cache.h"
#include "jfont.h"
#include "sheet.h"

namespace {

// NOTE: SDL_Rect positions are 16-bit. A pen outside that range would wrap
// around onto the surface (x = 65546 landing at x = 10), so such a glyph is
// skipped: it lies wholly outside any SDL surface anyway.
bool fits_16_bits(std::int64_t x, std::int64_t y)
{
    return x >= INT16_MIN && x <= INT16_MAX && y >= INT16_MIN && y <= INT16_MAX;
}

void blit(SDL_Surface* from_surface, SDL_Rect& from, SDL_Surface* dst, std::int64_t x,
          std::int64_t y)
{
    SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), from.w, from.h};
    SDL_UpperBlit(from_surface, &from, dst, &to);
}

} // namespace

SDL_Surface* jfont_sheet_of(jfont_sheet_id id)
{
    switch (id) {
    case jfont_byte_sheet: return jfont_sheet;
    case jfont_kanji_sheet_id: return jfont_kanji_sheet;
    }
    return nullptr;
}

void jfont_blit_glyph(SDL_Surface* dst, const jfont_glyph& glyph, std::int64_t x, std::int64_t y)
{
    if (!fits_16_bits(x, y))
        return;
    SDL_Surface* sheet = jfont_sheet_of(glyph.sheet);
    if (!sheet)
        return;
    SDL_Rect from{static_cast<Sint16>(glyph.x), static_cast<Sint16>(glyph.y), jfont_cell,
                  jfont_cell};
    blit(sheet, from, dst, x, y);
}

void jfont_blit_scaled(SDL_Surface* dst, const jfont_glyph& glyph, std::int64_t x, std::int64_t y)
{
    SDL_Surface* sheet = jfont_sheet_of(glyph.sheet);
    jfont_cached cell;
    if (sheet && fits_16_bits(x, y) &&
        jfont_cached_cell(jfont_cell_kind::glyph, jfont_scale, glyph, sheet, cell))
        blit(cell.surface, cell.from, dst, x, y);
}

void jfont_blit_effect(SDL_Surface* dst, const jfont_glyph& glyph, std::int64_t x,
                       std::int64_t y)
{
    SDL_Surface* sheet = jfont_sheet_of(glyph.sheet);
    const auto kind = jfont_effect == JFONT_EFFECT_OUTLINE ? jfont_cell_kind::outline
                                                           : jfont_cell_kind::shadow;
    jfont_cached cell;
    if (sheet && fits_16_bits(x, y) && jfont_cached_cell(kind, jfont_scale, glyph, sheet, cell) &&
        fits_16_bits(x + cell.dx, y + cell.dy))
        blit(cell.surface, cell.from, dst, x + cell.dx, y + cell.dy);
}
