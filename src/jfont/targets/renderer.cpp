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
#include <cstring>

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

// The sheet's glyphs as ARGB8888, as blits from the sheet draw them: in the
// colours it was loaded with, or in white; a palettised sheet's 256 values
// worked out once, not for each pixel.
SDL_Surface* glyph_pixels(const jfont_sheet_face& face, bool white)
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

// Writes the mask's rows in white into the cell at (x, y) of the ARGB8888
// surface out.
template <typename Rows>
void put_white(SDL_Surface* out, const Rows& mask, int x, int y)
{
    for (int r = 0; r < mask.height(); ++r) {
        Uint32* to = argb_row(out, y + r) + x;
        for (int c = 0; c < mask.width(); ++c)
            to[c] = mask[r] >> c & 1 ? 0xFFFFFFFF : 0;
    }
}

// Every cell's mask of kind of the sheet, in white, in cells of the mask's size.
SDL_Surface* mask_pixels(const jfont_sheet_face& face, jfont_cell_kind kind)
{
    const int size = jfont_cell_size(kind, 1);
    SDL_Surface* out = jfont_create_argb(face.grid.columns * size, face.grid.rows * size);
    if (!out)
        return nullptr;
    for (int i = 0; i < face.grid.cells(); ++i)
        put_white(out, jfont_mask_rows(face.bits[std::size_t(i)], kind), face.grid.column_of(i) * size,
                  face.grid.row_of(i) * size);
    return out;
}

// A font file's cell on its pages: its largest glyph, an outline's two
// pixels more each way.
struct page_cell {
    int w, h;
};

page_cell page_cell_of(const jfont_file_face& file, jfont_cell_kind kind)
{
    const int grow = kind == jfont_cell_kind::outline ? 2 : 0;
    return {file.box_w + grow, file.box_h + grow};
}

// A page of a font file's glyphs, or of their masks of kind, in white: the
// glyph of index page * jfont_page_glyphs + i at cell i of the page's grid,
// its rows from the cell's corner.
SDL_Surface* file_pixels(const jfont_file_face& file, int page, jfont_cell_kind kind)
{
    const page_cell cell = page_cell_of(file, kind);
    SDL_Surface* out = jfont_create_argb(jfont_page_columns * cell.w, jfont_page_columns * cell.h);
    if (!out)
        return nullptr;
    std::memset(out->pixels, 0, std::size_t(out->pitch) * std::size_t(out->h));
    const int first = page * jfont_page_glyphs;
    const int last = std::min(first + jfont_page_glyphs, int(file.glyphs.size()));
    for (int index = first; index < last; ++index) {
        const int i = index - first;
        const jfont_wide_rows rows = file.rows_of(file.glyphs[std::size_t(index)]);
        put_white(out, kind == jfont_cell_kind::outline ? jfont_wide_outline(rows, false) : rows,
                  i % jfont_page_columns * cell.w, i / jfont_page_columns * cell.h);
    }
    return out;
}

int pages_of(const jfont_face& face)
{
    if (face.kind != jfont_face_kind::file)
        return 1;
    return (int(face.file.glyphs.size()) + jfont_page_glyphs - 1) / jfont_page_glyphs;
}

// The face's texture of kind and page on r, in the slot, made now if need
// be; null, with refused set and SDL's error saying why, when SDL cannot
// make it. A texture refused is asked for again jfont_texture_retry draws
// later.
SDL_Texture* texture_of(SDL_Renderer* r, const jfont_face& face, jfont_texture_slot& slot, int id,
                        jfont_texture_kind kind, int page, std::uint64_t clock, bool& refused)
{
    const bool file = face.kind == jfont_face_kind::file;
    if (kind == jfont_texture_kind::white_ink && (file || face.sheet.white))
        kind = jfont_texture_kind::own_colours; // a file's ink is white
    jfont_face_textures* textures = jfont_face_textures_of(slot, id, pages_of(face));
    refused = true;
    if (!textures)
        return nullptr; // SDL says why
    SDL_Texture*& made = textures->at(kind, page);
    if (made) {
        refused = false;
        return made;
    }
    std::uint64_t& retry = textures->retry_at(kind, page);
    if (clock < retry) {
        SDL_SetError("SDL refused it lately, and is asked again every %d draws", int(jfont_texture_retry));
        return nullptr;
    }
    const jfont_cell_kind of = kind == jfont_texture_kind::outline ? jfont_cell_kind::outline
                               : kind == jfont_texture_kind::shadow ? jfont_cell_kind::shadow
                                                                     : jfont_cell_kind::glyph;
    SDL_Surface* pixels = nullptr;
    if (file)
        pixels = file_pixels(face.file, page, of);
    else if (of != jfont_cell_kind::glyph)
        pixels = mask_pixels(face.sheet, of);
    else
        pixels = glyph_pixels(face.sheet, kind == jfont_texture_kind::white_ink);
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

// The page of a glyph, and where its cell lies on it (a sheet's one page
// is the sheet).
struct on_page {
    int page;
    int x, y; // the cell's corner, in texels
};

on_page page_of(const jfont_face& face, jfont_glyph g, jfont_cell_kind kind)
{
    if (face.kind != jfont_face_kind::file) {
        const int size = jfont_cell_size(kind, 1);
        const jfont_grid& grid = face.sheet.grid;
        return {0, grid.column_of(g.index) * size, grid.row_of(g.index) * size};
    }
    const page_cell cell = page_cell_of(face.file, kind);
    const int i = g.index % jfont_page_glyphs;
    return {g.index / jfont_page_glyphs, i % jfont_page_columns * cell.w, i / jfont_page_columns * cell.h};
}

// The texture that a pass of kind draws the face's glyphs of page from in
// ink, and their colour. Triangles carry their colour; a copy takes the
// texture's modulation.
SDL_Texture* pass_texture(pass_target& to, const jfont_run& run, const jfont_face& face, int id,
                          jfont_cell_kind kind, int page, std::uint8_t ink, SDL_Color& colour)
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
    SDL_Texture* t = face.present() ? texture_of(to.out.renderer, face, to.slot, id, of, page, to.clock, refused)
                                    : nullptr;
    to.refused = to.refused || refused;
    return t && (to.out.batched || jfont_colour_texture(t, colour)) ? t : nullptr;
}

// The copies of one placed glyph, or of its effect, from its cell at where
// on t, in colour.
void draw_glyph(jfont_copies& out, const jfont_placed& p, const jfont_face& face, on_page where,
                SDL_Texture* t, SDL_Color colour, jfont_cell_kind kind, int n, const jfont_rect& area)
{
    // The glyph's box from its pen and line top, in font pixels.
    int left = 0, top = face.drop;
    jfont_mask_box box;
    if (face.kind == jfont_face_kind::file) {
        const jfont_file_glyph& g = face.file.glyphs[p.glyph.index];
        left += g.left, top += g.top;
        if (kind == jfont_cell_kind::glyph) {
            box = {0, 0, g.w, g.h};
        } else {
            const jfont_wide_rows rows = face.file.rows_of(g);
            box = jfont_box_of_rows(kind == jfont_cell_kind::outline ? jfont_wide_outline(rows, false) : rows);
        }
    } else if (kind == jfont_cell_kind::glyph) {
        const jfont_rect cell = jfont_cell_rect(face.sheet, p.glyph.index);
        box = {0, 0, std::uint8_t(cell.w), std::uint8_t(cell.h)};
    } else {
        box = jfont_boxes_of(face.sheet.bits[p.glyph.index]).of(kind);
    }
    if (box.w == 0 || box.h == 0)
        return;
    const jfont_mask_place place = jfont_place_mask(box, kind);
    const jfont_rect from{where.x + place.x, where.y + place.y, place.w, place.h};
    const int x = p.x + (left + place.dx) * n, y = p.y + (top + place.dy) * n;
    if (n == 1)
        jfont_add_copy(out, t, colour, from, {x, y, place.w, place.h});
    else
        copy_within(out, t, colour, from, {x, y, place.w * n, place.h * n}, n, area);
}

// One pass of a call: its glyphs, or their effects. Each face's texture and
// its colour are looked up at the face's first glyph, and again at each
// glyph whose ink or page differs from the last one's. Batched, each
// face's glyphs go in a round of their own, so that a text of both faces is
// two batches, not one for every change of face.
void draw_pass(pass_target& to, const jfont_run& run, const jfont_source& source, jfont_cell_kind kind)
{
    jfont_copies& out = to.out;
    const int n = run.look.scale;
    const jfont_rect area = n > 1 ? area_of(out.renderer) : jfont_rect{};
    std::array<SDL_Texture*, jfont_max_faces> texture{};
    std::array<SDL_Color, jfont_max_faces> colours{};
    std::array<int, jfont_max_faces> pages{}; // the page of the texture looked up
    std::array<bool, jfont_max_faces> looked_up{};
    const bool inked = kind == jfont_cell_kind::glyph && run.inks.count > 0;
    jfont_ink_pen pen;
    const int rounds = out.batched ? source.count : 1;
    for (int round = 0; round < rounds; ++round) {
        for (const jfont_placed& p : run.glyphs) {
            const int id = p.glyph.face;
            if (id >= source.count || (out.batched && id != round))
                continue;
            const jfont_face& face = source.faces[std::size_t(id)];
            if (!face.present())
                continue;
            const on_page where = page_of(face, p.glyph, kind);
            const std::size_t f = std::size_t(id);
            const bool ink_changed = inked && pen.changes(face, p);
            if (!looked_up[f] || ink_changed || where.page != pages[f]) {
                looked_up[f] = true;
                pages[f] = where.page;
                texture[f] = pass_texture(to, run, face, id, kind, where.page, inked ? pen.last[f] : 0, colours[f]);
            }
            if (texture[f] && jfont_in_reach(p.x, p.y))
                draw_glyph(out, p, face, where, texture[f], colours[f], kind, n, area);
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
