// Making a cache's cells: a glyph's pixels copied into n x n squares, and
// the masks of its effects. Out of the line of drawing, which finds its cells
// made all but the first time it draws them.
#include "cell_pixels.h"
#include "port.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

bool lock(SDL_Surface* s) { return !SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0; }

void unlock(SDL_Surface* s)
{
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
}

Uint8* pixel_at(SDL_Surface* s, int x, int y)
{
    return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
}

// The raw value of the pixel at p, as SDL compares it with a colour key.
Uint32 raw_value(const Uint8* p, int bytes)
{
    switch (bytes) {
    case 1: return p[0];
    case 2: {
        Uint16 v;
        std::memcpy(&v, p, 2);
        return v;
    }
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

} // namespace

// The glyph's cell, each pixel an n x n square, raw pixels copied as they
// are (so a palettised copy keeps its indices). What lies beyond the
// sheet's edge is the key, so the copy is cut where a blit from the sheet
// would be.
void jfont_make_scaled_glyph(SDL_Surface* sheet, const jfont_glyph& g, int n, SDL_Surface* to,
                             SDL_Rect slot)
{
    Uint32 key = 0;
    jfont_get_key(sheet, &key);
    SDL_FillRect(to, &slot, key);
    if (!lock(sheet))
        return;
    if (lock(to)) {
        const int bytes = sheet->format->BytesPerPixel;
        const int columns = std::clamp(sheet->w - g.x, 0, jfont_cell);
        const int rows = std::clamp(sheet->h - g.y, 0, jfont_cell);
        for (int row = 0; row < rows; ++row) {
            const Uint8* in = pixel_at(sheet, g.x, g.y + row);
            Uint8* out = pixel_at(to, slot.x, slot.y + row * n);
            for (int col = 0; col < columns; ++col)
                for (int k = 0; k < n; ++k)
                    std::memcpy(out + (col * n + k) * bytes, in + col * bytes, bytes);
            for (int k = 1; k < n; ++k)
                std::memcpy(out + k * to->pitch, out, std::size_t(jfont_cell) * n * bytes);
        }
        unlock(to);
    }
    unlock(sheet);
}

// An effect's mask: 1 where the effect shows, 0 (the key) elsewhere. An
// outline is the glyph's ink grown by a pixel on all eight sides, a shadow
// the ink itself; gives the box of what shows. The glyph covers the part of
// an outline under its ink, and a solid shape blits faster than a ring:
// SDL's keyed copy branches on every pixel, and mispredicts at every edge.
jfont_mask_box jfont_make_mask(SDL_Surface* sheet, const jfont_glyph& g, jfont_cell_kind kind,
                               int n, SDL_Surface* to, SDL_Rect slot)
{
    constexpr int border = 2; // room for a neighbour's neighbour
    std::array<std::array<bool, jfont_cell + 2 * border>, jfont_cell + 2 * border> ink{};
    auto ink_at = [&ink](int row, int col) { return ink[row + border][col + border]; };
    Uint32 key = 0;
    const bool keyed = jfont_get_key(sheet, &key);
    const Uint32 compared = ~sheet->format->Amask; // a key leaves alpha out
    if (!lock(sheet))
        return {};
    const int bytes = sheet->format->BytesPerPixel;
    for (int row = 0; row < std::clamp(sheet->h - g.y, 0, jfont_cell); ++row)
        for (int col = 0; col < std::clamp(sheet->w - g.x, 0, jfont_cell); ++col)
            ink[row + border][col + border] =
                !keyed || ((raw_value(pixel_at(sheet, g.x + col, g.y + row), bytes) ^ key) &
                           compared) != 0;
    unlock(sheet);

    if (!lock(to))
        return {};
    const bool outline = kind == jfont_cell_kind::outline;
    const int side = jfont_cell_size(kind, 1);
    int left = side, right = -1, top = side, bottom = -1;
    for (int row = 0; row < side; ++row) {
        Uint8* out = pixel_at(to, slot.x, slot.y + row * n);
        for (int col = 0; col < side; ++col) {
            bool on = false;
            if (outline) { // slot pixel (row, col) lies on the glyph's (row - 1, col - 1)
                for (int dr = -2; dr <= 0; ++dr)
                    for (int dc = -2; dc <= 0; ++dc)
                        on |= ink_at(row + dr, col + dc);
            } else { // it lies on the glyph's (row + 1, col + 1)
                on = ink_at(row, col);
            }
            std::memset(out + col * n, on, n);
            if (on) {
                left = std::min(left, col), right = std::max(right, col);
                top = std::min(top, row), bottom = std::max(bottom, row);
            }
        }
        for (int k = 1; k < n; ++k)
            std::memcpy(out + k * to->pitch, out, std::size_t(side) * n);
    }
    unlock(to);
    if (right < 0)
        return {};
    return {std::uint8_t(left), std::uint8_t(top), std::uint8_t(right - left + 1),
            std::uint8_t(bottom - top + 1)};
}
