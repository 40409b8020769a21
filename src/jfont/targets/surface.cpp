// The surface target. A call that the direct target can draw (direct.h)
// is written straight into the pixels. In every other, a glyph drawn with
// neither a scale nor an effect set is SDL_BlitSurface of its 8 x 8 cell
// from its sheet, as it always was; every other blit is cut to the
// destination's clip rectangle here and handed to SDL's blit without its
// clipping.
#include "targets/surface.h"
#include "targets/direct.h"
#include "targets/ink.h"
#include "targets/passes.h"

#include <algorithm>
#include <array>

namespace {

// A cell from the store or cut to its sheet's edges lies wholly inside its
// surface, so only the destination's clip rectangle cuts it: done here,
// with the pen's full range, it spares SDL's general clipping, a twentieth
// of an outlined glyph's cost.
//
// The first blit of a call is checked: SDL's blit draws nothing on a
// surface that a caller holds locked, and the blit without clipping does
// not look. False when dst refused it.
bool blit_clipped(const jfont_cell_view& cell, SDL_Surface* dst, const jfont_rect& clip,
                  std::int64_t x, std::int64_t y, bool& checked)
{
    const std::int64_t left = std::max<std::int64_t>(x, clip.x);
    const std::int64_t top = std::max<std::int64_t>(y, clip.y);
    const std::int64_t right = std::min<std::int64_t>(x + cell.from.w, std::int64_t{clip.x} + clip.w);
    const std::int64_t bottom = std::min<std::int64_t>(y + cell.from.h, std::int64_t{clip.y} + clip.h);
    if (left >= right || top >= bottom)
        return true;
    const jfont_rect from{cell.from.x + int(left - x), cell.from.y + int(top - y), int(right - left),
                          int(bottom - top)};
    const bool check = !checked;
    checked = true;
    return jfont_blit_clipped(cell.surface, from, dst, int(left), int(top), check);
}

void draw_plain(SDL_Surface* dst, std::span<const jfont_placed> glyphs, jfont_state& state,
                const jfont_inks& inks, jfont_ink_pen& pen)
{
    const std::array<SDL_Surface*, jfont_sheets> sheets = {state.sheets[0].surface,
                                                           state.sheets[1].surface};
    for (const jfont_placed& p : glyphs)
        if (SDL_Surface* sheet = sheets[p.glyph.sheet]; sheet && jfont_in_reach(p.x, p.y)) {
            if (inks.count > 0)
                jfont_ink_surface_glyph(pen, state, inks, p);
            jfont_blit_cell(sheet, p.glyph.column * jfont_cell, p.glyph.row * jfont_cell, dst, p.x, p.y);
        }
}

// Draws a pass; false when dst refused it.
bool draw_pass(SDL_Surface* dst, std::span<jfont_placed> glyphs, jfont_state& state,
               jfont_cell_kind kind, bool& checked, const jfont_inks& inks, jfont_ink_pen& pen)
{
    const jfont_style& style = state.style;
    const jfont_rect clip = jfont_clip_of(dst);
    for (jfont_placed& p : glyphs) {
        if (p.glyph.sheet == jfont_no_sheet || !jfont_in_reach(p.x, p.y))
            continue;
        jfont_sheet_record& sheet = state.sheets[p.glyph.sheet];
        if (!sheet.surface)
            continue;
        jfont_cell_view cell;
        // An effect's glyph is made first: one that cannot be is not drawn,
        // and neither is its effect, which would show as a blot.
        jfont_found found = kind == jfont_cell_kind::glyph || style.scale == 1
            ? jfont_found::cell
            : jfont_find_cell(sheet, p.glyph, jfont_cell_kind::glyph, style.scale, style.effect_colour, cell);
        if (found != jfont_found::failed)
            found = jfont_find_cell(sheet, p.glyph, kind, style.scale, style.effect_colour, cell);
        if (found == jfont_found::cell && kind == jfont_cell_kind::glyph && inks.count > 0)
            jfont_ink_surface_glyph(pen, state, inks, p);
        if (found == jfont_found::failed)
            p.glyph.sheet = jfont_no_sheet;
        else if (found == jfont_found::cell &&
                 !blit_clipped(cell, dst, clip, std::int64_t{p.x} + cell.dx,
                               std::int64_t{p.y} + cell.dy, checked))
            return false;
    }
    return true;
}

} // namespace

void jfont_draw_on_surface(SDL_Surface* dst, std::span<jfont_placed> glyphs, jfont_state& state,
                           const jfont_inks& inks)
{
    if (jfont_draw_direct(dst, glyphs, state, inks))
        return;
    const jfont_style& style = state.style;
    jfont_ink_pen pen;
    if (style.scale == 1 && style.effect == JFONT_EFFECT_NONE) {
        draw_plain(dst, glyphs, state, inks, pen);
    } else {
        const jfont_passes passes = jfont_passes_of(style);
        bool checked = false;
        for (int i = 0;
             i < passes.count && draw_pass(dst, glyphs, state, passes.kinds[i], checked, inks, pen); ++i)
            continue;
    }
    jfont_ink_surface_done(pen, state);
}
