// The one blit path from a sheet's cell, or a cached copy of it, to the
// destination. A glyph drawn with neither a scale nor an effect set is
// SDL_UpperBlit from its sheet, as it always was; every other blit clips
// itself and goes through SDL_LowerBlit.
#include "draw.h"
#include "cell_cache.h"
#include "jfont.h"
#include "sheet.h"

#include <algorithm>

namespace {

// A cell from a cache, or cut to its sheet's edges, lies wholly inside its
// surface, so only the destination's clip rectangle cuts it: done here,
// with the pen's full range, it spares SDL_UpperBlit's general clipping,
// a twentieth of an outlined glyph's cost.
void blit_cached(const jfont_cached& cell, SDL_Surface* dst, std::int64_t x, std::int64_t y)
{
    const SDL_Rect& clip = dst->clip_rect;
    const std::int64_t left = std::max<std::int64_t>(x, clip.x);
    const std::int64_t top = std::max<std::int64_t>(y, clip.y);
    const std::int64_t right = std::min<std::int64_t>(x + cell.from.w, clip.x + clip.w);
    const std::int64_t bottom = std::min<std::int64_t>(y + cell.from.h, clip.y + clip.h);
    if (left >= right || top >= bottom)
        return;
    SDL_Rect from{static_cast<Sint16>(cell.from.x + (left - x)),
                  static_cast<Sint16>(cell.from.y + (top - y)),
                  static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
    SDL_Rect to{static_cast<Sint16>(left), static_cast<Sint16>(top), from.w, from.h};
    SDL_LowerBlit(cell.surface, &from, dst, &to);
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

void jfont_blit_styled(SDL_Surface* dst, const jfont_cell_source& glyphs, const jfont_glyph& glyph,
                       std::int64_t x, std::int64_t y)
{
    jfont_cached cell;
    if (glyphs.scale == 1) { // the sheet's own cell, cut where the sheet ends
        SDL_Surface* sheet = jfont_sheet_of(glyph.sheet);
        if (!sheet)
            return;
        const int w = std::min(jfont_cell, sheet->w - glyph.x);
        const int h = std::min(jfont_cell, sheet->h - glyph.y);
        if (w <= 0 || h <= 0)
            return;
        cell = {sheet,
                {static_cast<Sint16>(glyph.x), static_cast<Sint16>(glyph.y),
                 static_cast<Uint16>(w), static_cast<Uint16>(h)},
                0, 0};
    } else if (!jfont_cached_cell(glyphs, glyph, cell)) {
        return;
    }
    blit_cached(cell, dst, x, y);
}

jfont_cell_source jfont_effect_source()
{
    return jfont_cell_source_of(jfont_effect == JFONT_EFFECT_OUTLINE ? jfont_cell_kind::outline
                                                                     : jfont_cell_kind::shadow,
                                jfont_scale);
}

void jfont_blit_effect(SDL_Surface* dst, const jfont_cell_source& masks, const jfont_glyph& glyph,
                       std::int64_t x, std::int64_t y)
{
    if (jfont_cached cell; jfont_cached_cell(masks, glyph, cell))
        blit_cached(cell, dst, x + cell.dx, y + cell.dy);
}
