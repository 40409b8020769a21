// The blit store: for each face, a surface for each row of its grid, kind
// and scale, made with the first of its cells that is drawn so, each cell
// made in its place the first time it is; and a view of a sheet for its
// glyphs in a colour. A font file's glyphs have no sheet: their cells, at
// every scale, are 8-bit ones of the key and one entry, as masks are.
#include "targets/blit_store.h"

#include <algorithm>
#include <cstring>

jfont_grid jfont_store_grid(const jfont_face& face)
{
    if (face.kind != jfont_face_kind::file)
        return face.sheet.grid;
    const int glyphs = int(face.file.glyphs.size());
    return {jfont_store_columns, (glyphs + jfont_store_columns - 1) / jfont_store_columns};
}

void jfont_place_store(jfont_blit_store& store, int id, const jfont_face_store_storage& storage)
{
    jfont_face_store& s = store.faces[std::size_t(id)];
    s = {};
    s.made = storage.made, s.rows = storage.rows, s.tints = storage.tints;
    std::fill(s.made.begin(), s.made.end(), 0u);
    std::fill(s.rows.begin(), s.rows.end(), nullptr);
    std::fill(s.tints.begin(), s.tints.end(), jfont_tint{});
}

void jfont_release_face_store(jfont_blit_store& store, int id)
{
    jfont_free_face_store(store, id);
    jfont_face_store& s = store.faces[std::size_t(id)];
    if (s.room) {
        jfont_release(s.room);
        s = {};
    }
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
    for (jfont_tinted_row& t : s.tinted) {
        jfont_free_surface(t.surface);
        t = {};
    }
    s.view_tint = {};
}

namespace {

// Makes a font file's storage: a word of what is made for each glyph, and
// a row surface with its palette's tint for each variant and row of cells.
bool make_room(jfont_face_store& s, const jfont_face& face)
{
    const jfont_grid grid = jfont_store_grid(face);
    const std::size_t cells = std::size_t(grid.cells());
    const std::size_t rows = std::size_t(jfont_variants) * std::size_t(grid.rows);
    void* room = jfont_allocate(cells * sizeof(std::uint32_t) + rows * (sizeof(SDL_Surface*) + sizeof(jfont_tint)));
    if (!room)
        return false; // SDL says why
    auto* made = static_cast<std::uint32_t*>(room);
    auto* surfaces = reinterpret_cast<SDL_Surface**>(made + cells);
    auto* tints = reinterpret_cast<jfont_tint*>(surfaces + rows);
    s.made = {made, cells}, s.rows = {surfaces, rows}, s.tints = {tints, rows};
    std::fill(s.made.begin(), s.made.end(), 0u);
    std::fill(s.rows.begin(), s.rows.end(), nullptr);
    std::fill(s.tints.begin(), s.tints.end(), jfont_tint{});
    s.room = room;
    return true;
}

// A cell's width and height in pixels, of kind at scale: a sheet's cell,
// or a file's largest glyph; an outline's two pixels more each way.
struct cell_size {
    int w, h;
};

cell_size size_of(const jfont_face& face, jfont_cell_kind kind, int scale)
{
    if (face.kind != jfont_face_kind::file)
        return {jfont_cell_size(kind, scale), jfont_cell_size(kind, scale)};
    const int grow = kind == jfont_cell_kind::outline ? 2 : 0;
    return {(face.file.box_w + grow) * scale, (face.file.box_h + grow) * scale};
}

// Whether a glyph of the face in kind is drawn from a cell of a sheet's
// own format, not one of the key and one entry.
bool in_sheet_format(const jfont_face& face, jfont_cell_kind kind)
{
    return kind == jfont_cell_kind::glyph && face.kind != jfont_face_kind::file;
}

// Gives surface the palette of tint: a sheet's glyph surface the sheet's
// own, or its own with every entry but the key's in tint's colour, as a
// colour is given to a sheet; a surface of the key and one entry (a mask,
// or a file's glyph) two entries: clear, and tint's colour (white for its
// own, a file's ink).
bool set_tint(SDL_Surface* surface, const jfont_face& face, jfont_cell_kind kind, const jfont_tint& tint)
{
    const SDL_Color colour = tint.own && !in_sheet_format(face, kind)
                                 ? SDL_Color{255, 255, 255, SDL_ALPHA_OPAQUE}
                                 : SDL_Color{tint.colour.r, tint.colour.g, tint.colour.b, SDL_ALPHA_OPAQUE}; // SDL2 reads alpha
    if (!in_sheet_format(face, kind)) {
        const SDL_Color colours[2] = {{0, 0, 0, 0}, colour};
        return jfont_set_colours(surface, colours, 2);
    }
    const jfont_sheet_face& sheet = face.sheet;
    if (sheet.own_count == 0)
        return true; // a true-colour sheet keeps its colours
    std::array<SDL_Color, 256> colours = sheet.own;
    if (!tint.own) {
        Uint32 key = 0;
        const int key_index = jfont_get_key(sheet.surface, &key) ? int(key) : -1;
        for (int i = 0; i < sheet.own_count; ++i)
            if (i != key_index)
                colours[std::size_t(i)] = colour;
    }
    return jfont_set_colours(surface, colours.data(), sheet.own_count);
}

SDL_Surface*& row_surface(jfont_face_store& s, jfont_grid grid, int variant, int row)
{
    return s.rows[std::size_t(variant) * std::size_t(grid.rows) + std::size_t(row)];
}

jfont_tint& row_tint(jfont_face_store& s, jfont_grid grid, int variant, int row)
{
    return s.tints[std::size_t(variant) * std::size_t(grid.rows) + std::size_t(row)];
}

// Gives up a row's surface, its views and every cell made in it of variant.
void give_up_row(jfont_face_store& s, jfont_grid grid, int variant, int row)
{
    for (jfont_tinted_row& t : s.tinted)
        if (t.surface && t.variant == variant && t.row == row) {
            jfont_free_surface(t.surface);
            t = {};
        }
    SDL_Surface*& surface = row_surface(s, grid, variant, row);
    jfont_free_surface(surface);
    surface = nullptr;
    row_tint(s, grid, variant, row) = {};
    const std::uint32_t bit = 1u << variant;
    for (int column = 0; column < grid.columns; ++column)
        if (const int cell = row * grid.columns + column; cell < int(s.made.size()))
            s.made[std::size_t(cell)] &= ~bit;
}

// The surface of the glyph's row for kind at scale, made now if need be:
// a sheet's glyph's in the sheet's format, every other 8-bit with the key
// at 0.
SDL_Surface* row_of(jfont_face_store& s, const jfont_face& face, jfont_grid grid, int variant, int row,
                    jfont_cell_kind kind, int scale)
{
    SDL_Surface*& surface = row_surface(s, grid, variant, row);
    if (surface)
        return surface;
    const cell_size size = size_of(face, kind, scale);
    const int w = grid.columns * size.w;
    s.variants |= 1u << variant;
    if (in_sheet_format(face, kind)) {
        surface = jfont_create_like(face.sheet.surface, w, size.h);
        row_tint(s, grid, variant, row) = {true, true, {}}; // the sheet's palette, copied
    } else if ((surface = jfont_create_palettised(w, size.h)) && !jfont_set_key(surface, 0)) {
        jfont_free_surface(surface);
        surface = nullptr;
    }
    return surface;
}

// Copies the sheet's cell (cut at its edges) into (x, 0) of to, a surface in
// the sheet's format, each pixel an n x n square; what lies beyond the
// sheet's edge is the key. False when SDL could not lock or fill.
bool write_scaled(const jfont_sheet_face& face, int index, int n, SDL_Surface* to, int x)
{
    SDL_Surface* sheet = face.surface;
    const jfont_rect cell = jfont_cell_rect(face, index);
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

// Writes the rows of a mask at scale n into (x, 0) of row, an 8-bit surface
// whose cells are w x h pixels: index 1 where it shows, 0 elsewhere.
template <typename Rows>
bool write_mask(const Rows& mask, const cell_size& cell, int n, SDL_Surface* row, int x)
{
    if (!jfont_lock(row))
        return false;
    for (int r = 0; r < cell.h / n; ++r) {
        Uint8* out = static_cast<Uint8*>(row->pixels) + r * n * row->pitch + x;
        for (int c = 0; c < cell.w / n; ++c)
            std::memset(out + c * n, r < mask.height() && c < mask.width() ? int(mask[r] >> c & 1) : 0, std::size_t(n));
        for (int k = 1; k < n; ++k)
            std::memcpy(out + k * row->pitch, out, std::size_t(cell.w));
    }
    jfont_unlock(row);
    return true;
}

// The mask of kind of a file's glyph: its rows, or its outline's.
jfont_wide_rows file_mask(const jfont_file_face& file, const jfont_file_glyph& g, jfont_cell_kind kind)
{
    const jfont_wide_rows rows = file.rows_of(g);
    return kind == jfont_cell_kind::outline ? jfont_wide_outline(rows, false) : rows;
}

bool make_cell(jfont_face_store& s, const jfont_face& face, jfont_grid grid, jfont_glyph g,
               jfont_cell_kind kind, int scale)
{
    const int variant = jfont_variant(kind, scale);
    const int row = grid.row_of(g.index), column = grid.column_of(g.index);
    SDL_Surface* surface = row_of(s, face, grid, variant, row, kind, scale);
    if (!surface)
        return false;
    const cell_size size = size_of(face, kind, scale);
    const int x = column * size.w;
    bool written;
    if (face.kind == jfont_face_kind::file)
        written = write_mask(file_mask(face.file, face.file.glyphs[g.index], kind), size, scale, surface, x);
    else if (kind == jfont_cell_kind::glyph)
        written = write_scaled(face.sheet, g.index, scale, surface, x);
    else
        written = write_mask(jfont_mask_rows(face.sheet.bits[g.index], kind), size, scale, surface, x);
    if (!written)
        return false;
    s.made[g.index] |= 1u << variant;
    return true;
}

// The row's surface of in tint: its view in tint, kept or made now (in
// place of the oldest); null when SDL cannot make it.
SDL_Surface* tinted_row(jfont_face_store& s, const jfont_face& face, jfont_cell_kind kind, int variant, int row,
                        SDL_Surface* of, const jfont_tint& tint)
{
    for (const jfont_tinted_row& t : s.tinted)
        if (t.surface && t.variant == variant && t.row == row && jfont_same_tint(t.tint, tint))
            return t.surface;
    jfont_tinted_row& t = s.tinted[std::size_t(s.next_tinted)];
    s.next_tinted = (s.next_tinted + 1) % jfont_tinted_rows;
    jfont_free_surface(t.surface);
    t = {jfont_create_view(of), variant, row, tint};
    if (t.surface && set_tint(t.surface, face, kind, tint))
        return t.surface;
    jfont_free_surface(t.surface);
    t = {};
    return nullptr;
}

} // namespace

SDL_Surface* jfont_sheet_in(jfont_blit_store& store, const jfont_face& face, int id, const jfont_tint& tint)
{
    const jfont_sheet_face& sheet = face.sheet;
    if (tint.own || sheet.own_count == 0)
        return sheet.surface;
    jfont_face_store& s = store.faces[std::size_t(id)];
    if (!s.view) {
        s.view = jfont_create_view(sheet.surface);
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
    const bool file = face.kind == jfont_face_kind::file;
    if (!file && kind == jfont_cell_kind::glyph && scale == 1) {
        const jfont_rect from = jfont_cell_rect(face.sheet, g.index);
        if (from.w <= 0 || from.h <= 0)
            return jfont_found::blank;
        SDL_Surface* surface = jfont_sheet_in(store, face, g.face, tint);
        if (!surface)
            return jfont_found::failed;
        out = {surface, from, 0, face.drop};
        return jfont_found::cell;
    }
    if (file && !s.room && !make_room(s, face))
        return jfont_found::failed;
    const jfont_grid grid = jfont_store_grid(face);
    const int variant = jfont_variant(kind, scale);
    if (!(s.made[g.index] & 1u << variant) && !make_cell(s, face, grid, g, kind, scale))
        return jfont_found::failed;
    const int row = grid.row_of(g.index), column = grid.column_of(g.index);
    SDL_Surface* surface = row_surface(s, grid, variant, row);
    if (jfont_tint& held = row_tint(s, grid, variant, row); !held.set) {
        if (!set_tint(surface, face, kind, tint)) {
            give_up_row(s, grid, variant, row);
            return jfont_found::failed;
        }
        held = tint;
    } else if (!jfont_same_tint(held, tint) && !(surface = tinted_row(s, face, kind, variant, row, surface, tint))) {
        return jfont_found::failed;
    }
    const cell_size size = size_of(face, kind, scale);
    // Where the cell's corner lies from the glyph's pen and line top.
    int dx = 0, dy = face.drop * scale;
    if (file) {
        const jfont_file_glyph& fg = face.file.glyphs[g.index];
        if (fg.w == 0 || fg.h == 0)
            return jfont_found::blank;
        dx += fg.left * scale, dy += fg.top * scale;
    }
    if (kind == jfont_cell_kind::glyph) {
        out = {surface, {column * size.w, 0, size.w, size.h}, dx, dy};
        return jfont_found::cell;
    }
    const jfont_mask_box box = file ? jfont_box_of_rows(file_mask(face.file, face.file.glyphs[g.index], kind))
                                    : jfont_boxes_of(face.sheet.bits[g.index]).of(kind);
    if (box.w == 0)
        return jfont_found::blank;
    const jfont_mask_place place = jfont_place_mask(box, kind);
    out = {surface,
           {column * size.w + place.x * scale, place.y * scale, place.w * scale, place.h * scale},
           dx + place.dx * scale,
           dy + place.dy * scale};
    return jfont_found::cell;
}
