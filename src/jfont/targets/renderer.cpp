// The renderer target. Textures are made of a face once per renderer, when
// it first draws from the face, and kept in the font's cache by the
// renderer's slot: the glyphs in the colours the face was loaded with, or
// in white for colour modulation (one texture for both when they are all
// white, as the shipped sheets' are), and the effects' masks.
//
// Colour is the textures' colour modulation. A face in its own colours is
// drawn from a texture of those colours; a palettised face drawn in a
// colour, from a texture of its glyphs in white, which modulation turns
// into exactly that colour (255 * c / 255 = c), as a palette does on
// surfaces; an effect, from its white masks modulated by the effect's
// colour.
//
// On a GPU renderer a pass's copies from one texture are one list of
// triangles (copies.h), each face's glyphs in turn, where the colour is the
// triangles' own; on SDL's software renderer each is one copy, in order.
#include "targets/renderer.h"
#include "font/pixels.h"
#include "targets/copies.h"
#include "targets/ink.h"

#include <algorithm>

namespace {

// The slot of r in the cache, which takes the one drawn on longest ago when
// r has none.
jfont_texture_slot& slot_of(jfont_textures& cache, SDL_Renderer* r)
{
    auto& slots = cache.slots;
    auto found = std::find_if(slots.begin(), slots.end(),
                              [r](const jfont_texture_slot& s) { return s.renderer == r; });
    if (found == slots.end()) {
        found = std::min_element(slots.begin(), slots.end(), [](const auto& a, const auto& b) {
            return a.last_used < b.last_used;
        });
        jfont_claim_slot(*found, r);
        found->geometry = jfont_renders_geometry(r);
        jfont_watch_renderer(r, jfont_renderer_gone);
    }
    found->last_used = ++cache.clock;
    return *found;
}

Uint32* argb_row(SDL_Surface* s, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// The face's glyphs as ARGB8888, as blits from the sheet draw them: in the
// colours it was loaded with, or in white; a palettised face's 256 values
// worked out once, not for each pixel.
SDL_Surface* glyph_pixels(const jfont_face& face, bool white)
{
    SDL_Surface* s = face.surface;
    SDL_Surface* out = jfont_create_argb(s->w, s->h);
    if (!out || !jfont_lock(s)) {
        jfont_free_surface(out);
        return nullptr;
    }
    const jfont_pixel_reader reader(s);
    auto argb = [&](Uint32 raw) {
        if (!reader.inked(raw))
            return Uint32{0};
        const Uint32 v = jfont_argb_of(face, reader, raw);
        return white ? (v & 0xFF000000) | 0x00FFFFFF : v;
    };
    std::array<Uint32, 256> of_index{};
    const bool indexed = jfont_bytes_per_pixel(s) == 1;
    if (indexed)
        for (Uint32 i = 0; i < of_index.size(); ++i)
            of_index[i] = argb(i);
    const int w = s->w, h = s->h; // NOTE: held apart, as a write of a pixel may alias them
    for (int y = 0; y < h; ++y) {
        Uint32* row = argb_row(out, y);
        if (indexed) {
            const Uint8* from = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < w; ++x)
                row[x] = of_index[from[x]];
        } else {
            for (int x = 0; x < w; ++x)
                row[x] = argb(jfont_raw_pixel(s, x, y));
        }
    }
    jfont_unlock(s);
    return out;
}

// Every cell's mask of kind, in white, in cells of the mask's size.
SDL_Surface* mask_pixels(const jfont_face& face, jfont_cell_kind kind)
{
    const int size = jfont_cell_size(kind, 1);
    SDL_Surface* out = jfont_create_argb(face.grid.columns * size, face.grid.rows * size);
    if (!out)
        return nullptr;
    for (int row = 0; row < face.grid.rows; ++row)
        for (int column = 0; column < face.grid.columns; ++column) {
            const jfont_mask_rows mask(face.bits[std::size_t(row * face.grid.columns + column)], kind);
            for (int y = 0; y < size; ++y) {
                Uint32* to = argb_row(out, row * size + y) + column * size;
                for (int x = 0; x < size; ++x)
                    to[x] = mask[y] >> x & 1 ? 0xFFFFFFFF : 0;
            }
        }
    return out;
}

// The face's texture of kind on r, in the slot, made now if need be; null,
// with refused set and SDL's error saying why, when SDL cannot make it. A
// texture refused is asked for again jfont_texture_retry draws later.
SDL_Texture* texture_of(SDL_Renderer* r, const jfont_face& face, jfont_texture_slot& slot, int id,
                        jfont_texture_kind kind, std::uint64_t clock, bool& refused)
{
    if (kind == jfont_texture_kind::white_ink && face.white)
        kind = jfont_texture_kind::own_colours;
    SDL_Texture*& made = slot.of[std::size_t(id)][int(kind)];
    if (made)
        return made;
    std::uint64_t& retry = slot.retry[std::size_t(id)][int(kind)];
    refused = true;
    if (clock < retry) {
        SDL_SetError("SDL refused it lately, and is asked again every %d draws", int(jfont_texture_retry));
        return nullptr;
    }
    SDL_Surface* pixels = nullptr;
    switch (kind) {
    case jfont_texture_kind::own_colours: pixels = glyph_pixels(face, false); break;
    case jfont_texture_kind::white_ink: pixels = glyph_pixels(face, true); break;
    case jfont_texture_kind::outline: pixels = mask_pixels(face, jfont_cell_kind::outline); break;
    case jfont_texture_kind::shadow: pixels = mask_pixels(face, jfont_cell_kind::shadow); break;
    }
    made = pixels ? jfont_create_texture(r, pixels) : nullptr;
    jfont_free_surface(pixels);
    if (made)
        refused = false, retry = 0;
    else
        retry = clock + jfont_texture_retry;
    return made;
}

// The pieces of one axis of a copy at scale n from src (a start and a
// length in font pixels) to dst (in the renderer's), cut to [low, high) of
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

constexpr jfont_texture_kind texture_kind(jfont_cell_kind kind)
{
    return kind == jfont_cell_kind::outline ? jfont_texture_kind::outline : jfont_texture_kind::shadow;
}

// Where a pass of a call draws: the renderer's copies, its slot of the cache.
struct pass_target {
    jfont_copies& out;
    jfont_texture_slot& slot;
    std::uint64_t clock;  // the cache's, at this call
    bool refused = false; // SDL refused a texture
};

// The texture that a pass of kind draws the face's glyphs from in ink, and
// their colour. Triangles carry their colour; a copy takes the texture's
// modulation.
SDL_Texture* pass_texture(pass_target& to, const jfont_run& run, const jfont_face& face, int id,
                          jfont_cell_kind kind, std::uint8_t ink, SDL_Color& colour)
{
    jfont_texture_kind of = jfont_texture_kind::own_colours;
    SDL_Color tint;
    if (kind != jfont_cell_kind::glyph)
        colour = run.look.effect_colour, of = texture_kind(kind);
    else if (jfont_colour_of(run, face, id, ink, tint))
        colour = {tint.r, tint.g, tint.b, SDL_ALPHA_OPAQUE}, of = jfont_texture_kind::white_ink;
    else
        colour = {255, 255, 255, SDL_ALPHA_OPAQUE};
    bool refused = false;
    SDL_Texture* t = face.surface ? texture_of(to.out.renderer, face, to.slot, id, of, to.clock, refused) : nullptr;
    to.refused = to.refused || refused;
    return t && (to.out.batched || jfont_colour_texture(t, colour)) ? t : nullptr;
}

// The copies of one placed glyph, or of its effect, from t in colour.
void draw_glyph(jfont_copies& out, const jfont_placed& p, const jfont_face& face, SDL_Texture* t,
                SDL_Color colour, jfont_cell_kind kind, int n, const jfont_rect& area)
{
    if (kind == jfont_cell_kind::glyph) {
        const jfont_rect from = jfont_cell_rect(face, p.glyph);
        if (from.w <= 0 || from.h <= 0)
            return;
        if (n == 1)
            jfont_add_copy(out, t, colour, from, {p.x, p.y, from.w, from.h});
        else
            copy_within(out, t, colour, from, {p.x, p.y, from.w * n, from.h * n}, n, area);
        return;
    }
    const jfont_mask_box box = face.boxes_of(p.glyph).of(kind);
    if (box.w == 0)
        return;
    const int size = jfont_cell_size(kind, 1);
    const jfont_mask_place place = jfont_place_mask(box, kind);
    const jfont_rect from{p.glyph.column * size + place.x, p.glyph.row * size + place.y, place.w, place.h};
    if (n == 1)
        jfont_add_copy(out, t, colour, from, {p.x + place.dx, p.y + place.dy, place.w, place.h});
    else
        copy_within(out, t, colour, from,
                    {p.x + place.dx * n, p.y + place.dy * n, place.w * n, place.h * n}, n, area);
}

// One pass of a call: its glyphs, or their effects. Each face's texture and
// its colour are looked up at the face's first glyph, and again at each
// glyph whose ink differs from the last one's. Batched, each face's glyphs
// go in a round of their own, so that a text of both faces is two batches,
// not one for every change of face.
void draw_pass(pass_target& to, const jfont_run& run, const jfont_source& source, jfont_cell_kind kind)
{
    jfont_copies& out = to.out;
    const int n = run.look.scale;
    const jfont_rect area = n > 1 ? area_of(out.renderer) : jfont_rect{};
    std::array<SDL_Texture*, jfont_faces> texture{};
    std::array<SDL_Color, jfont_faces> colours{};
    std::array<bool, jfont_faces> looked_up{};
    const bool inked = kind == jfont_cell_kind::glyph && run.inks.count > 0;
    jfont_ink_pen pen;
    const int rounds = out.batched ? jfont_faces : 1;
    for (int round = 0; round < rounds; ++round) {
        for (const jfont_placed& p : run.glyphs) {
            const int id = p.glyph.face;
            if (id >= jfont_faces || (out.batched && id != round))
                continue;
            const jfont_face& face = source.faces[std::size_t(id)];
            if (!looked_up[std::size_t(id)]) {
                looked_up[std::size_t(id)] = true;
                texture[std::size_t(id)] = pass_texture(to, run, face, id, kind, 0, colours[std::size_t(id)]);
            }
            if (inked && pen.changes(face, p))
                texture[std::size_t(id)] = pass_texture(to, run, face, id, kind, p.ink, colours[std::size_t(id)]);
            if (texture[std::size_t(id)] && jfont_in_reach(p.x, p.y))
                draw_glyph(out, p, face, texture[std::size_t(id)], colours[std::size_t(id)], kind, n, area);
        }
        jfont_flush_copies(out);
    }
}

} // namespace

bool jfont_draw_through_renderer(SDL_Renderer* r, const jfont_run& run, const jfont_source& source,
                                 jfont_textures& cache)
{
    jfont_sync_textures(cache, source);
    jfont_texture_slot& slot = slot_of(cache, r);
    const jfont_passes passes = jfont_passes_of(run.look);
    jfont_copies out; // its vertices left as they are, to be written
    out.renderer = r;
    out.batched = slot.geometry && !jfont_switch.per_glyph_copies;
    pass_target to{out, slot, cache.clock};
    for (int i = 0; i < passes.count; ++i)
        draw_pass(to, run, source, passes.kinds[i]);
    // A renderer that cannot draw triangles after all copies from the next call on.
    if (out.failed)
        slot.geometry = false;
    return !to.refused;
}
