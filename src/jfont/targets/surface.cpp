// The surface target. A call that the direct target can draw (direct.h)
// is written straight into the pixels. In every other, a glyph drawn with
// neither a scale nor an effect is SDL_BlitSurface of its cell from its
// sheet, as it always was (or from the store's view of the sheet, for a
// glyph in a colour); every other blit is cut to the destination's clip
// rectangle here and handed to SDL's blit without its clipping.
#include "targets/surface.h"
#include "targets/direct.h"
#include "targets/ink.h"

#include <algorithm>
#include <array>

namespace {

// What the glyphs of the face id in ink are drawn in.
jfont_tint tint_of(const jfont_run& run, const jfont_face& face, int id, std::uint8_t ink)
{
    SDL_Color c;
    if (jfont_colour_of(run, face, id, ink, c))
        return {true, false, c};
    return {true, true, {}};
}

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

// The glyphs at scale 1 with no effect: each one SDL_BlitSurface of its
// whole cell, as SDL clips it. False when a view for a colour could not
// be made.
bool draw_plain(SDL_Surface* dst, const jfont_run& run, const jfont_source& source, jfont_blit_store& store)
{
    // Each face's surface for ink 0, and for the last ink drawn from it.
    std::array<SDL_Surface*, 2> from{};
    bool made = true;
    jfont_ink_pen pen;
    auto surface_for = [&](int id, std::uint8_t ink) {
        const jfont_face& face = source.faces[std::size_t(id)];
        SDL_Surface* s = jfont_sheet_in(store, face, id, tint_of(run, face, id, ink));
        made = made && s;
        return s;
    };
    for (int id = 0; id < 2; ++id)
        if (source.faces[std::size_t(id)].present())
            from[std::size_t(id)] = surface_for(id, 0);
    const bool inked = run.inks.count > 0;
    for (const jfont_placed& p : run.glyphs) {
        if (p.glyph.face >= 2)
            continue;
        SDL_Surface*& sheet = from[p.glyph.face];
        if (!sheet || !jfont_in_reach(p.x, p.y))
            continue;
        const jfont_face& face = source.faces[p.glyph.face];
        if (inked && pen.changes(face, p) && !(sheet = surface_for(p.glyph.face, p.glyph.ink)))
            continue;
        const jfont_sheet_face& f = face.sheet;
        const jfont_rect cell{f.grid.column_of(p.glyph.index) * f.cell_w, f.grid.row_of(p.glyph.index) * f.cell_h,
                              f.cell_w, f.cell_h};
        jfont_blit_cell(sheet, cell, dst, p.x, p.y);
    }
    return made;
}

// Draws a pass; false when dst refused it. A glyph whose cell cannot be
// made is given up (made false), with its effect.
bool draw_pass(SDL_Surface* dst, jfont_run& run, const jfont_source& source, jfont_blit_store& store,
               jfont_cell_kind kind, bool& checked, bool& made)
{
    const int scale = run.look.scale;
    const jfont_rect clip = jfont_clip_of(dst);
    const jfont_tint effect{true, false, run.look.effect_colour};
    for (jfont_placed& p : run.glyphs) {
        if (p.glyph.face >= source.count || !jfont_in_reach(p.x, p.y))
            continue;
        const jfont_face& face = source.faces[p.glyph.face];
        if (!face.present())
            continue;
        const jfont_tint tint = tint_of(run, face, p.glyph.face, p.glyph.ink);
        jfont_cell_view cell;
        // An effect's glyph is made first: one that cannot be is not drawn,
        // and neither is its effect, which would show as a blot. (A sheet's
        // glyph at scale 1 is its own cell, always there.)
        const bool own_cell = face.kind == jfont_face_kind::sheet && scale == 1;
        jfont_found found = kind == jfont_cell_kind::glyph || own_cell
            ? jfont_found::cell
            : jfont_find_cell(store, face, p.glyph, jfont_cell_kind::glyph, scale, tint, cell);
        if (found != jfont_found::failed)
            found = jfont_find_cell(store, face, p.glyph, kind, scale,
                                    kind == jfont_cell_kind::glyph ? tint : effect, cell);
        if (found == jfont_found::failed) {
            p.glyph.face = jfont_no_face;
            made = false;
        } else if (found == jfont_found::cell &&
                   !blit_clipped(cell, dst, clip, std::int64_t{p.x} + cell.dx, std::int64_t{p.y} + cell.dy, checked)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool jfont_draw_on_surface(SDL_Surface* dst, jfont_run& run, const jfont_source& source,
                           jfont_blit_store& store)
{
    if (jfont_draw_direct(dst, run, source))
        return true;
    jfont_sync_store(store, source);
    const jfont_look& look = run.look;
    if (source.sheets && look.scale == 1 && look.effect == JFONT_EFFECT_NONE)
        return draw_plain(dst, run, source, store);
    const jfont_passes passes = jfont_passes_of(look);
    bool checked = false, made = true;
    for (int i = 0; i < passes.count && draw_pass(dst, run, source, store, passes.kinds[i], checked, made); ++i)
        continue;
    return made;
}
