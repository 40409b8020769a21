// The blit store: for each face, a surface for each row of its grid, kind
// and scale, made with the first of its cells that is drawn so, each cell
// made in its place the first time it is; and a view of the sheet for its
// glyphs in a colour.
#include "targets/blit_store.h"

#include <algorithm>
#include <cstring>

void jfont_place_store(jfont_blit_store& store, int id, const jfont_face_store_storage& storage)
{
    jfont_face_store& s = store.faces[std::size_t(id)];
    s = {};
    s.made = storage.made, s.rows = storage.rows, s.tints = storage.tints;
    std::fill(s.made.begin(), s.made.end(), 0u);
    std::fill(s.rows.begin(), s.rows.end(), nullptr);
    std::fill(s.tints.begin(), s.tints.end(), jfont_tint{});
}

void jfont_free_face_store(jfont_blit_store& store, int id)
{
    jfont_face_store& s = store.faces[std::size_t(id)];
    for (SDL_Surface*& row : s.rows) {
        jfont_free_surface(row);
        row = nullptr;
    }
    std::fill(s.made.begin(), s.made.end(), 0u);
    std::fill(s.tints.begin(), s.tints.end(), jfont_tint{});
    s.variants = 0;
    jfont_free_surface(s.view);
    s.view = nullptr;
    s.view_tint = {};
}

namespace {

// Gives surface, a glyph's surface in the face's format, the palette of
// tint: the face's own, or its own with every entry but the key's in
// tint's colour, as sdl_jfont_color colours a sheet. A mask's surface has
// two entries: clear, and tint's colour.
bool set_tint(SDL_Surface* surface, const jfont_face& face, jfont_cell_kind kind, const jfont_tint& tint)
{
    const SDL_Color colour{tint.colour.r, tint.colour.g, tint.colour.b, SDL_ALPHA_OPAQUE}; // SDL2 reads alpha
    if (kind != jfont_cell_kind::glyph) {
        const SDL_Color colours[2] = {{0, 0, 0, 0}, colour};
        return jfont_set_colours(surface, colours, 2);
    }
    if (face.own_count == 0)
        return true; // a true-colour face keeps its colours
    std::array<SDL_Color, 256> colours = face.own;
    if (!tint.own) {
        Uint32 key = 0;
        const int key_index = jfont_get_key(face.surface, &key) ? int(key) : -1;
        for (int i = 0; i < face.own_count; ++i)
            if (i != key_index)
                colours[std::size_t(i)] = colour;
    }
    return jfont_set_colours(surface, colours.data(), face.own_count);
}

SDL_Surface*& row_surface(jfont_face_store& s, const jfont_face& face, int variant, int row)
{
    return s.rows[std::size_t(variant) * std::size_t(face.grid.rows) + std::size_t(row)];
}

jfont_tint& row_tint(jfont_face_store& s, const jfont_face& face, int variant, int row)
{
    return s.tints[std::size_t(variant) * std::size_t(face.grid.rows) + std::size_t(row)];
}

// Gives up a row's surface and every cell made in it of variant.
void give_up_row(jfont_face_store& s, const jfont_face& face, int variant, int row)
{
    SDL_Surface*& surface = row_surface(s, face, variant, row);
    jfont_free_surface(surface);
    surface = nullptr;
    row_tint(s, face, variant, row) = {};
    const std::uint32_t bit = 1u << variant;
    for (int column = 0; column < face.grid.columns; ++column)
        s.made[std::size_t(row) * std::size_t(face.grid.columns) + std::size_t(column)] &= ~bit;
}

// The surface of the glyph's row for kind at scale, made now if need be:
// a glyph's in the sheet's format, a mask's 8-bit with the key at 0.
SDL_Surface* row_of(jfont_face_store& s, const jfont_face& face, int variant, jfont_glyph g,
                    jfont_cell_kind kind, int scale)
{
    SDL_Surface*& row = row_surface(s, face, variant, g.row);
    if (row)
        return row;
    const int size = jfont_cell_size(kind, scale);
    const int w = face.grid.columns * size;
    s.variants |= 1u << variant;
    if (kind == jfont_cell_kind::glyph) {
        row = jfont_create_like(face.surface, w, size);
        row_tint(s, face, variant, g.row) = {true, true, {}}; // the sheet's palette, copied
    } else if ((row = jfont_create_palettised(w, size)) && !jfont_set_key(row, 0)) {
        jfont_free_surface(row);
        row = nullptr;
    }
    return row;
}

// Copies the face's cell (cut at its edges) into (x, 0) of to, a surface in
// the sheet's format, each pixel an n x n square; what lies beyond the
// sheet's edge is the key. False when SDL could not lock or fill.
bool write_scaled(const jfont_face& face, jfont_glyph g, int n, SDL_Surface* to, int x)
{
    SDL_Surface* sheet = face.surface;
    const jfont_rect cell = jfont_cell_rect(face, g);
    Uint32 key = 0;
    jfont_get_key(sheet, &key);
    const int side = jfont_cell * n;
    if (!jfont_fill(to, {x, 0, side, side}, key) || !jfont_lock(sheet))
        return false;
    const bool locked = jfont_lock(to);
    if (locked) {
        const int bytes = jfont_bytes_per_pixel(sheet);
        for (int row = 0; row < cell.h; ++row) {
            const Uint8* in = static_cast<const Uint8*>(sheet->pixels) + (cell.y + row) * sheet->pitch + cell.x * bytes;
            Uint8* out = static_cast<Uint8*>(to->pixels) + row * n * to->pitch + x * bytes;
            for (int col = 0; col < cell.w; ++col)
                for (int k = 0; k < n; ++k)
                    std::memcpy(out + (col * n + k) * bytes, in + col * bytes, std::size_t(bytes));
            for (int k = 1; k < n; ++k)
                std::memcpy(out + k * to->pitch, out, std::size_t(side) * std::size_t(bytes));
        }
        jfont_unlock(to);
    }
    jfont_unlock(sheet);
    return locked;
}

// Writes the glyph's mask of kind at scale n into (x, 0) of row, an 8-bit
// surface: index 1 where it shows, 0 elsewhere.
bool write_mask(const jfont_face& face, jfont_glyph g, jfont_cell_kind kind, int n, SDL_Surface* row, int x)
{
    if (!jfont_lock(row))
        return false;
    const jfont_mask_rows mask(face.bits_of(g), kind);
    for (int r = 0; r < mask.side; ++r) {
        Uint8* out = static_cast<Uint8*>(row->pixels) + r * n * row->pitch + x;
        for (int c = 0; c < mask.side; ++c)
            std::memset(out + c * n, int(mask[r] >> c & 1), std::size_t(n));
        for (int k = 1; k < n; ++k)
            std::memcpy(out + k * row->pitch, out, std::size_t(mask.side) * std::size_t(n));
    }
    jfont_unlock(row);
    return true;
}

bool make_cell(jfont_face_store& s, const jfont_face& face, jfont_glyph g, jfont_cell_kind kind, int scale)
{
    const int variant = jfont_variant(kind, scale);
    SDL_Surface* row = row_of(s, face, variant, g, kind, scale);
    if (!row)
        return false;
    const int x = g.column * jfont_cell_size(kind, scale);
    if (kind == jfont_cell_kind::glyph ? !write_scaled(face, g, scale, row, x)
                                       : !write_mask(face, g, kind, scale, row, x))
        return false;
    s.made[std::size_t(face.grid.index(g))] |= 1u << variant;
    return true;
}

} // namespace

SDL_Surface* jfont_sheet_in(jfont_blit_store& store, const jfont_face& face, int id, const jfont_tint& tint)
{
    if (tint.own || face.own_count == 0)
        return face.surface;
    jfont_face_store& s = store.faces[std::size_t(id)];
    if (!s.view) {
        s.view = jfont_create_view(face.surface);
        s.view_tint = {};
        if (!s.view)
            return nullptr;
    }
    if (!jfont_same_tint(s.view_tint, tint)) {
        if (!set_tint(s.view, face, jfont_cell_kind::glyph, tint)) {
            s.view_tint = {};
            return nullptr;
        }
        s.view_tint = tint;
    }
    return s.view;
}

jfont_found jfont_find_cell(jfont_blit_store& store, const jfont_face& face, jfont_glyph g,
                            jfont_cell_kind kind, int scale, const jfont_tint& tint,
                            jfont_cell_view& out)
{
    jfont_face_store& s = store.faces[g.face];
    if (kind == jfont_cell_kind::glyph && scale == 1) {
        const jfont_rect from = jfont_cell_rect(face, g);
        if (from.w <= 0 || from.h <= 0)
            return jfont_found::blank;
        SDL_Surface* surface = jfont_sheet_in(store, face, g.face, tint);
        if (!surface)
            return jfont_found::failed;
        out = {surface, from, 0, 0};
        return jfont_found::cell;
    }
    const int variant = jfont_variant(kind, scale);
    const int cell = face.grid.index(g);
    if (!(s.made[std::size_t(cell)] & 1u << variant) && !make_cell(s, face, g, kind, scale))
        return jfont_found::failed;
    SDL_Surface* row = row_surface(s, face, variant, g.row);
    if (jfont_tint& held = row_tint(s, face, variant, g.row); !jfont_same_tint(held, tint)) {
        if (!set_tint(row, face, kind, tint)) {
            give_up_row(s, face, variant, g.row);
            return jfont_found::failed;
        }
        held = tint;
    }
    const int size = jfont_cell_size(kind, scale);
    if (kind == jfont_cell_kind::glyph) {
        out = {row, {g.column * size, 0, size, size}, 0, 0};
        return jfont_found::cell;
    }
    const jfont_mask_box box = face.boxes_of(g).of(kind);
    if (box.w == 0)
        return jfont_found::blank;
    const jfont_mask_place place = jfont_place_mask(box, kind);
    out = {row,
           {g.column * size + place.x * scale, place.y * scale, place.w * scale, place.h * scale},
           place.dx * scale,
           place.dy * scale};
    return jfont_found::cell;
}
