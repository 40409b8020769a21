// Making cells of a sheet's pixels: a glyph's pixels copied into n x n
// squares, the masks of its effects, and the sheet's textures' pixels.
#include "sheets/cell_pixels.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows are pitch bytes apart, which may be more than w pixels' worth because SDL can pad a row, so
// y steps by pitch and only x steps by the pixel size.
const Uint8* pixel_at(const SDL_Surface* s, int x, int y)
{
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * jfont_bytes_per_pixel(s);
}

Uint8* pixel_at(SDL_Surface* s, int x, int y)
{
    return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * jfont_bytes_per_pixel(s);
}

Uint32* argb_row(SDL_Surface* s, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// Whether the raw value is drawn: not the key, as SDL compares it, which
// leaves alpha out.
bool inked(Uint32 raw, bool keyed, Uint32 key, Uint32 alpha_mask)
{
    return !keyed || ((raw ^ key) & ~alpha_mask) != 0;
}

} // namespace

Uint32 jfont_raw_pixel(const SDL_Surface* s, int x, int y)
{
    const Uint8* p = pixel_at(s, x, y);
    switch (jfont_bytes_per_pixel(s)) {
    case 1: return p[0];
    // Copied out rather than read through a cast pointer, which would break the aliasing rules.
    case 2: {
        Uint16 v;
        std::memcpy(&v, p, 2);
        return v;
    }
    // No integer type is three bytes wide, so the value is put together in the machine's byte
    // order: bytes 11 22 33 (hex) give 0x332211 on a little-endian machine, comparable with the
    // key.
    case 3:
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? p[0] | p[1] << 8 | p[2] << 16
                                               : p[2] | p[1] << 8 | p[0] << 16;
    default: {
        Uint32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

bool jfont_make_scaled(SDL_Surface* sheet, jfont_rect cell, int n, SDL_Surface* to, int x, int y)
{
    Uint32 key = 0;
    jfont_get_key(sheet, &key);
    const int side = jfont_cell * n;
    // The whole square is filled first, since the loops below write only cell.w by cell.h pixels:
    // a cell cut at the sheet's edge keeps the key in the rest. The fill is done before the lock
    // because SDL's own drawing must not run on a locked surface.
    if (!jfont_fill(to, {x, y, side, side}, key))
        return false;
    if (!jfont_lock(sheet))
        return false;
    const bool locked = jfont_lock(to);
    if (locked) {
        const int bytes = jfont_bytes_per_pixel(sheet);
        // Raw values are copied without conversion, so a palettised pixel stays an index. Only the
        // first of each n output rows is built pixel by pixel: at n = 3, column 2 fills output
        // columns 6 to 8.
        for (int row = 0; row < cell.h; ++row) {
            const Uint8* in = pixel_at(sheet, cell.x, cell.y + row);
            Uint8* out = pixel_at(to, x, y + row * n);
            for (int col = 0; col < cell.w; ++col)
                for (int k = 0; k < n; ++k)
                    std::memcpy(out + (col * n + k) * bytes, in + col * bytes, bytes);
            // The finished row is repeated at its full width, key margin included, for the other n
            // - 1 rows.
            for (int k = 1; k < n; ++k)
                std::memcpy(out + k * to->pitch, out, std::size_t(side) * bytes);
        }
        jfont_unlock(to);
    }
    jfont_unlock(sheet);
    return locked;
}

jfont_mask jfont_make_mask(SDL_Surface* sheet, jfont_rect cell, jfont_cell_kind kind)
{
    jfont_mask mask;
    Uint32 key = 0;
    const bool keyed = jfont_get_key(sheet, &key);
    const Uint32 alpha = jfont_alpha_mask(sheet);
    if (!jfont_lock(sheet))
        return mask;
    std::array<std::uint16_t, jfont_cell> ink{}; // bit c of row r: the glyph's pixel (r, c)
    for (int row = 0; row < cell.h; ++row)
        for (int col = 0; col < cell.w; ++col)
            if (inked(jfont_raw_pixel(sheet, cell.x + col, cell.y + row), keyed, key, alpha))
                ink[row] |= std::uint16_t(1u << col);
    jfont_unlock(sheet);

    const bool outline = kind == jfont_cell_kind::outline;
    const int side = jfont_cell_size(kind, 1);
    // The box starts inside out, so right stays -1 unless some bit is set, and that marks a blank
    // glyph.
    int left = side, right = -1, top = side, bottom = -1;
    for (int row = 0; row < side; ++row) {
        std::uint16_t bits = 0;
        if (outline) { // mask row r lies on the glyph's row r - 1: each ink pixel grows by one
            // Ink at (0, 0) sets bits 0 to 2 of mask rows 0 to 2; ink at (7, 7) sets bits 7 to 9
            // (0x380) of rows 7 to 9.
            for (int r = row - 2; r <= row; ++r)
                if (r >= 0 && r < jfont_cell)
                    bits |= std::uint16_t(ink[r] | ink[r] << 1 | ink[r] << 2);
        } else { // the mask's corner lies on the glyph's (1, 1)
            bits = row < jfont_cell ? ink[row] : 0;
        }
        mask.rows[row] = bits;
        if (bits) {
            top = std::min(top, row), bottom = row;
            for (int col = 0; col < side; ++col)
                if (bits >> col & 1)
                    left = std::min(left, col), right = std::max(right, col);
        }
    }
    mask.made = true;
    // A blank glyph is made too, but its box stays all zero, and jfont_find_cell reads a width of
    // 0 as nothing to draw.
    if (right >= 0)
        mask.box = {std::uint8_t(left), std::uint8_t(top), std::uint8_t(right - left + 1),
                    std::uint8_t(bottom - top + 1)};
    return mask;
}

namespace {

// The sheet's glyphs in the colours it was loaded with, or in white; a
// palettised sheet's 256 values worked out once, not for each pixel.
SDL_Surface* glyph_pixels(jfont_sheet_record& sheet, bool white)
{
    SDL_Surface* s = sheet.surface;
    SDL_Surface* out = jfont_create_argb(s->w, s->h);
    // When out is null the sheet is never locked, so this exit owes no unlock.
    if (!out || !jfont_lock(s)) {
        jfont_free_surface(out);
        return nullptr;
    }
    Uint32 key = 0;
    const bool keyed = jfont_get_key(s, &key);
    const Uint32 alpha_mask = jfont_alpha_mask(s);
    auto argb = [&](Uint32 raw) -> Uint32 {
        if (!inked(raw, keyed, key, alpha_mask))
            return 0;
        Uint8 r, g, b, a;
        // jfont_colour_sheet rewrites the surface's palette, so the colours come from own instead.
        // An index at or past own_count becomes opaque black.
        if (sheet.own_count > 0) { // as loaded, whatever colour it is drawn in now
            const SDL_Color c = raw < Uint32(sheet.own_count) ? sheet.own[raw] : SDL_Color{0, 0, 0, 0};
            r = c.r, g = c.g, b = c.b, a = SDL_ALPHA_OPAQUE;
        } else {
            jfont_get_rgba(s, raw, &r, &g, &b, &a);
            if (!alpha_mask)
                a = SDL_ALPHA_OPAQUE;
        }
        // White replaces the colour but not the alpha: a pixel of alpha 0x80 becomes 0x80FFFFFF,
        // which jfont_all_white turns down.
        const Uint32 colour = white ? 0xFFFFFF : Uint32(r) << 16 | Uint32(g) << 8 | b;
        return Uint32(a) << 24 | colour;
    };
    // The table has an entry for each value a byte can hold, so the lookup needs no range check
    // even where the palette is shorter.
    std::array<Uint32, 256> of_index{};
    const bool indexed = jfont_bytes_per_pixel(s) == 1;
    if (indexed)
        for (Uint32 i = 0; i < of_index.size(); ++i)
            of_index[i] = argb(i);
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = argb_row(out, y);
        if (indexed) {
            const Uint8* from = pixel_at(s, 0, y);
            for (int x = 0; x < s->w; ++x)
                row[x] = of_index[from[x]];
        } else {
            for (int x = 0; x < s->w; ++x)
                row[x] = argb(jfont_raw_pixel(s, x, y));
        }
    }
    jfont_unlock(s);
    return out;
}

// Masks compare raw values with the key, so recolouring the palette does not change them.
SDL_Surface* mask_pixels(jfont_sheet_record& sheet, jfont_cell_kind kind)
{
    const int size = jfont_cell_size(kind, 1);
    SDL_Surface* out = jfont_create_argb(sheet.grid.columns * size, sheet.grid.rows * size);
    if (!out)
        return nullptr;
    for (int row = 0; row < sheet.grid.rows; ++row)
        for (int column = 0; column < sheet.grid.columns; ++column) {
            // jfont_cell_rect reads only the column and row, so the sheet id given here has no
            // effect, whichever sheet this is.
            const jfont_glyph g{std::uint8_t(column), std::uint8_t(row), jfont_byte_sheet};
            const jfont_mask mask = jfont_make_mask(sheet.surface, jfont_cell_rect(sheet, g), kind);
            // Boxes already stored for earlier cells stay valid after this exit, as each was
            // complete before its bit was set.
            if (!mask.made) {
                jfont_free_surface(out);
                return nullptr;
            }
            const int cell = row * sheet.grid.columns + column;
            sheet.cells.boxes[cell][kind == jfont_cell_kind::outline ? 0 : 1] = mask.box;
            // Only the box is marked as known. The variant's own bit stays clear, so
            // jfont_find_cell still has the cell made when it is drawn from the store.
            sheet.cells.made[cell] |= jfont_boxed_bit(kind);
            for (int y = 0; y < size; ++y) {
                // Cells lie edge to edge: for outlines, column 3 of row 2 starts at pixel (30,
                // 20).
                Uint32* to = argb_row(out, row * size + y) + column * size;
                for (int x = 0; x < size; ++x)
                    to[x] = mask.rows[y] >> x & 1 ? 0xFFFFFFFF : 0;
            }
        }
    return out;
}

} // namespace

SDL_Surface* jfont_texture_pixels(jfont_sheet_record& sheet, jfont_texture_kind kind)
{
    switch (kind) {
    case jfont_texture_kind::own_colours: return glyph_pixels(sheet, false);
    case jfont_texture_kind::white_ink: return glyph_pixels(sheet, true);
    case jfont_texture_kind::outline: return mask_pixels(sheet, jfont_cell_kind::outline);
    case jfont_texture_kind::shadow: return mask_pixels(sheet, jfont_cell_kind::shadow);
    }
    return nullptr;
}

// Clear means exactly 0, the value that glyph_pixels and mask_pixels write for what is not ink;
// white with zero alpha fails. A surface with no pixels passes.
bool jfont_all_white(const SDL_Surface* argb)
{
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if (row[x] != 0 && row[x] != 0xFFFFFFFF)
                return false;
    }
    return true;
}
