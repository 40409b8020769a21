// The renderer target. Textures are made of a sheet once per renderer, when
// it first draws from the sheet, and kept in the sheet's record by the
// renderer's slot: the glyphs in the colours the sheet was loaded with, or
// in white for colour modulation (one texture for both when they are all
// white, as the shipped sheets' are), and the effects' masks.
//
// Colour is the textures' colour modulation. A sheet in its own colours is
// drawn from a texture of those colours; a palettised sheet that
// sdl_jfont_color has coloured, from a texture of its glyphs in white, which
// modulation turns into exactly that colour (255 * c / 255 = c), as its
// palette does on surfaces; an effect, from its white masks modulated by the
// effect's colour.
//
// On a GPU renderer a pass's copies from one texture are one list of
// triangles (copies.h), each sheet's glyphs in turn, where the colour is the
// triangles' own; on SDL's software renderer each is one copy, in order.
#include "targets/renderer.h"
#include "sheets/cell_pixels.h"
#include "sheets/sheet.h"
#include "targets/copies.h"
#include "targets/ink.h"
#include "targets/passes.h"

#include <algorithm>

namespace {

// The renderer of slot is gone, and its textures with it.
void forget_slot(int slot)
{
    for (jfont_sheet_record& sheet : jfont_lib.sheets)
        jfont_drop_textures(sheet, slot, false);
    jfont_lib.renderers[slot] = {};
}

// The slot of r, which takes the one drawn on longest ago when r has none.
int slot_of(jfont_state& state, SDL_Renderer* r)
{
    auto& slots = state.renderers;
    auto found = std::find_if(slots.begin(), slots.end(),
                              [r](const jfont_renderer_slot& s) { return s.renderer == r; });
    if (found == slots.end()) {
        found = std::min_element(slots.begin(), slots.end(), [](const auto& a, const auto& b) {
            return a.last_used < b.last_used;
        });
        const int slot = int(found - slots.begin());
        if (found->renderer) {
            for (jfont_sheet_record& sheet : state.sheets)
                jfont_drop_textures(sheet, slot, true);
            jfont_unwatch_renderer(found->renderer);
        }
        *found = {r, 0, jfont_renders_geometry(r)};
        jfont_watch_renderer(r, forget_slot, slot);
    }
    found->last_used = ++state.draws;
    return int(found - slots.begin());
}

constexpr jfont_texture_kind texture_kind(jfont_cell_kind kind)
{
    return kind == jfont_cell_kind::outline ? jfont_texture_kind::outline : jfont_texture_kind::shadow;
}

// The sheet's own pixels as a texture; white_ink stands for them when they
// are all white, which this works out the first time.
SDL_Surface* glyph_pixels(jfont_sheet_record& sheet, jfont_texture_kind& kind)
{
    SDL_Surface* own = jfont_texture_pixels(sheet, jfont_texture_kind::own_colours);
    if (own && sheet.white < 0)
        sheet.white = jfont_all_white(own);
    if (!own || kind == jfont_texture_kind::own_colours || sheet.white > 0) {
        kind = jfont_texture_kind::own_colours;
        return own;
    }
    jfont_free_surface(own);
    return jfont_texture_pixels(sheet, jfont_texture_kind::white_ink);
}

// The sheet's texture of kind on the renderer of slot, made now if need be;
// null when SDL cannot make it, which is not tried again until the sheet
// changes.
SDL_Texture* texture_of(SDL_Renderer* r, jfont_sheet_record& sheet, int slot, jfont_texture_kind kind)
{
    if (kind == jfont_texture_kind::white_ink && sheet.white > 0)
        kind = jfont_texture_kind::own_colours;
    auto& made = sheet.textures.of[slot];
    auto& failed = sheet.textures.failed[slot];
    if (!made[int(kind)] && !failed[int(kind)]) {
        const bool glyphs = kind == jfont_texture_kind::own_colours || kind == jfont_texture_kind::white_ink;
        SDL_Surface* pixels = glyphs ? glyph_pixels(sheet, kind) : jfont_texture_pixels(sheet, kind);
        if (!made[int(kind)]) {
            made[int(kind)] = pixels ? jfont_create_texture(r, pixels) : nullptr;
            failed[int(kind)] = !made[int(kind)];
        }
        jfont_free_surface(pixels);
    }
    return made[int(kind)];
}

// The pieces of one axis of a copy at scale n from src (a start and a
// length in sheet pixels) to dst (in the renderer's), cut to [low, high) of
// it: whole source pixels, n destination pixels each, and at either end a
// source pixel that the cut halves. Each piece scales by a whole number.
struct piece {
    int src, src_len, dst, dst_len;
};

int pieces_of(int src, int dst, int dst_len, int n, int low, int high, piece* out)
{
    const int from = std::max(dst, low), to = std::min(dst + dst_len, high);
    if (from >= to)
        return 0;
    const int first = (from - dst) / n, last = (to - 1 - dst) / n; // the source pixels cut
    int count = 0;
    int at = first;
    if (from != dst + first * n) { // the first is cut in part
        const int end = std::min(to, dst + (first + 1) * n);
        out[count++] = {src + first, 1, from, end - from};
        ++at;
    }
    int whole_end = last + 1;
    const bool last_cut = to != dst + (last + 1) * n && (last > first || count == 0);
    if (last_cut)
        --whole_end;
    if (at < whole_end)
        out[count++] = {src + at, whole_end - at, dst + at * n, (whole_end - at) * n};
    if (last_cut)
        out[count++] = {src + last, 1, dst + last * n, to - (dst + last * n)};
    return count;
}

// Copies from of t to to, n times as large, where to crosses the edge of
// area, the viewport or the clip rectangle: cut here into copies that each
// scale by a whole number, as SDL2's software renderer would round the cut
// of a scaled copy and shift it by a pixel.
void copy_cut(jfont_copies& out, SDL_Texture* t, SDL_Color colour, const jfont_rect& from,
              const jfont_rect& to, int n, const jfont_rect& area)
{
    piece across[3], down[3];
    const int columns = pieces_of(from.x, to.x, to.w, n, area.x, area.x + area.w, across);
    const int rows = pieces_of(from.y, to.y, to.h, n, area.y, area.y + area.h, down);
    for (int i = 0; i < columns; ++i)
        for (int k = 0; k < rows; ++k)
            jfont_add_copy(out, t, colour,
                           {across[i].src, down[k].src, across[i].src_len, down[k].src_len},
                           {across[i].dst, down[k].dst, across[i].dst_len, down[k].dst_len});
}

// The part of r's coordinates that copies reach: its viewport, cut to its
// clip rectangle when one is set.
jfont_rect area_of(SDL_Renderer* r)
{
    jfont_rect area = jfont_render_viewport(r);
    if (jfont_rect clip; jfont_render_clip(r, &clip)) {
        const int right = std::min(area.w, clip.x + clip.w), bottom = std::min(area.h, clip.y + clip.h);
        area.x = std::max(0, clip.x), area.y = std::max(0, clip.y);
        area.w = std::max(0, right - area.x), area.h = std::max(0, bottom - area.y);
    }
    return area;
}

// Copies from of t to to, n times as large, within area.
inline void copy_within(jfont_copies& out, SDL_Texture* t, SDL_Color colour,
                        const jfont_rect& from, const jfont_rect& to, int n,
                        const jfont_rect& area)
{
    if (to.x >= area.x && to.y >= area.y && to.x + to.w <= area.x + area.w &&
        to.y + to.h <= area.y + area.h)
        jfont_add_copy(out, t, colour, from, to);
    else
        copy_cut(out, t, colour, from, to, n, area);
}

// The texture that a pass of kind draws the sheet's glyphs from, and their
// colour: ink, the colour of the call's markup, when it is not null.
// Triangles carry their colour; a copy takes the texture's modulation.
SDL_Texture* pass_texture(const jfont_copies& out, int slot, jfont_state& state,
                          jfont_sheet_record& sheet, jfont_cell_kind kind, const SDL_Color* ink,
                          SDL_Color& colour)
{
    colour = {255, 255, 255, SDL_ALPHA_OPAQUE};
    jfont_texture_kind of = jfont_texture_kind::own_colours;
    if (kind != jfont_cell_kind::glyph)
        colour = state.style.effect_colour, of = texture_kind(kind);
    else if (ink)
        colour = *ink, of = jfont_texture_kind::white_ink;
    else if (sheet.coloured)
        colour = sheet.ink, of = jfont_texture_kind::white_ink;
    SDL_Texture* t = sheet.surface ? texture_of(out.renderer, sheet, slot, of) : nullptr;
    return t && (out.batched || jfont_colour_texture(t, colour)) ? t : nullptr;
}

// The copies of one placed glyph, or of its effect, from t in colour.
void draw_glyph(jfont_copies& out, const jfont_placed& p, jfont_sheet_record& sheet,
                SDL_Texture* t, SDL_Color colour, jfont_cell_kind kind, int n,
                const jfont_rect& area)
{
    if (kind == jfont_cell_kind::glyph) {
        const jfont_rect from = jfont_cell_rect(sheet, p.glyph);
        if (from.w <= 0 || from.h <= 0)
            return;
        if (n == 1)
            jfont_add_copy(out, t, colour, from, {p.x, p.y, from.w, from.h});
        else
            copy_within(out, t, colour, from, {p.x, p.y, from.w * n, from.h * n}, n, area);
        return;
    }
    const jfont_mask_box box = jfont_mask_box_of(sheet, p.glyph, kind);
    if (box.w == 0)
        return;
    const int size = jfont_cell_size(kind, 1);
    const jfont_mask_place place = jfont_place_mask(box, kind);
    const jfont_rect from{p.glyph.column * size + place.from.x, p.glyph.row * size + place.from.y,
                          place.from.w, place.from.h};
    if (n == 1)
        jfont_add_copy(out, t, colour, from,
                       {p.x + place.dx, p.y + place.dy, place.from.w, place.from.h});
    else
        copy_within(out, t, colour, from,
                    {p.x + place.dx * n, p.y + place.dy * n, place.from.w * n, place.from.h * n},
                    n, area);
}

// One pass of a call through out's renderer: its glyphs, or their effects.
// Each sheet's texture and its colour are looked up at the sheet's first
// glyph, and again at each glyph whose ink differs from the last one's.
// Batched, each sheet's glyphs go in a round of their own, so that a text
// of both sheets is two batches, not one for every change of sheet.
void draw_pass(jfont_copies& out, int slot, std::span<const jfont_placed> glyphs,
               jfont_state& state, jfont_cell_kind kind, const jfont_inks& inks)
{
    SDL_Renderer* r = out.renderer;
    const int n = state.style.scale;
    const jfont_rect area = n > 1 ? area_of(r) : jfont_rect{};
    std::array<SDL_Texture*, jfont_sheets> texture{};
    std::array<SDL_Color, jfont_sheets> colours{};
    std::array<bool, jfont_sheets> looked_up{};
    const bool inked = kind == jfont_cell_kind::glyph && inks.count > 0;
    jfont_ink_pen pen;
    const int rounds = out.batched ? jfont_sheets : 1;
    for (int round = 0; round < rounds; ++round) {
        for (const jfont_placed& p : glyphs) {
            const int id = p.glyph.sheet;
            if (out.batched && id != round)
                continue;
            jfont_sheet_record& sheet = state.sheets[id];
            if (!looked_up[id]) {
                looked_up[id] = true;
                texture[id] = pass_texture(out, slot, state, sheet, kind, nullptr, colours[id]);
            }
            if (inked) {
                SDL_Color ink;
                bool own;
                if (jfont_ink_changes(pen, state, inks, p, ink, own))
                    texture[id] = pass_texture(out, slot, state, sheet, kind, own ? nullptr : &ink,
                                               colours[id]);
            }
            if (texture[id] && jfont_in_reach(p.x, p.y))
                draw_glyph(out, p, sheet, texture[id], colours[id], kind, n, area);
        }
        jfont_flush_copies(out);
    }
}

} // namespace

void jfont_draw_through_renderer(SDL_Renderer* r, std::span<const jfont_placed> glyphs,
                                 jfont_state& state, const jfont_inks& inks)
{
    const int slot = slot_of(state, r);
    const jfont_passes passes = jfont_passes_of(state.style);
    jfont_copies out; // its vertices left as they are, to be written
    out.renderer = r;
    out.batched = state.renderers[slot].geometry && !state.per_glyph_copies;
    for (int i = 0; i < passes.count; ++i)
        draw_pass(out, slot, glyphs, state, passes.kinds[i], inks);
    // A renderer that cannot draw triangles after all copies from the next call on.
    if (out.failed)
        state.renderers[slot].geometry = false;
}

void jfont_release_renderer(jfont_state& state, SDL_Renderer* r)
{
    for (int slot = 0; slot < jfont_max_renderers; ++slot)
        if (r && state.renderers[slot].renderer == r) {
            for (jfont_sheet_record& sheet : state.sheets)
                jfont_drop_textures(sheet, slot, true);
            jfont_unwatch_renderer(r);
            state.renderers[slot] = {};
        }
}

int jfont_render_textures(SDL_Renderer* r)
{
    int count = 0;
    for (int slot = 0; slot < jfont_max_renderers; ++slot)
        if (jfont_lib.renderers[slot].renderer && (!r || jfont_lib.renderers[slot].renderer == r))
            for (const jfont_sheet_record& sheet : jfont_lib.sheets)
                count += int(std::count_if(sheet.textures.of[slot].begin(), sheet.textures.of[slot].end(),
                                           [](SDL_Texture* t) { return t != nullptr; }));
    return count;
}
