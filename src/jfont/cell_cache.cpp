// The caches of scaled glyphs and effect masks: slots that cells take on
// first use, and the surfaces that hold each kind of cell at each scale.
#include "cell_cache.h"
#include "draw.h"
#include "kanji_map.h"
#include "port.h"
#include "sheet.h"
#include "style.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

constexpr int kinds = 3;
constexpr int variants = kinds * jfont_max_scale; // a kind at a scale: kind * 8 + scale - 1
constexpr int slot_columns = 32;                  // slots a row of a cache's surfaces
constexpr int byte_rows = 6;

static_assert(variants <= 32, "one bit per variant in a slot's word");
static_assert(jfont_byte_sheet == 0 && jfont_kanji_sheet_id == 1);

// The part of a mask that shows, in sheet pixels from the mask's corner: an
// effect is blitted from there only, and not at all when it is empty.
struct mask_box {
    std::uint8_t x = 0, y = 0, w = 0, h = 0;
};
using mask_boxes = std::array<mask_box, 2>; // an outline's, a shadow's

struct cache {
    int columns, rows;               // the cell grid that the sheet's glyphs address
    std::span<std::int16_t> slot_of; // per cell: its slot, or -1
    std::span<std::int16_t> cell_in; // per slot: its cell, or -1
    std::span<std::uint32_t> made;   // per slot: one bit for each variant made of its cell
    std::span<mask_boxes> boxes;     // per slot: its cell's masks' boxes
    SDL_Surface* sheet = nullptr;    // the sheet whose cells the slots hold
    unsigned serial = 0;             // jfont_sheet_serial when they began to
    int next = 0;                    // the slot to take next
    std::array<SDL_Surface*, variants> surfaces{};
};

template <std::size_t cells, std::size_t slots>
struct storage {
    std::array<std::int16_t, cells> slot_of;
    std::array<std::int16_t, slots> cell_in;
    std::array<std::uint32_t, slots> made;
    std::array<mask_boxes, slots> boxes;
};

constexpr int byte_cells = jfont_sheet_columns * byte_rows;
constexpr int kanji_cells = jfont_kanji_columns * jfont_kanji_rows;
storage<byte_cells, byte_cells> byte_storage; // a slot for every cell: nothing is reused
storage<kanji_cells, jfont_kanji_slots> kanji_storage;

std::array<cache, 2> caches = {{
    {jfont_sheet_columns, byte_rows, byte_storage.slot_of, byte_storage.cell_in, byte_storage.made,
     byte_storage.boxes},
    {jfont_kanji_columns, jfont_kanji_rows, kanji_storage.slot_of, kanji_storage.cell_in,
     kanji_storage.made, kanji_storage.boxes},
}};

constexpr int variant(jfont_cell_kind kind, int scale)
{
    return static_cast<int>(kind) * jfont_max_scale + scale - 1;
}

int slots(const cache& c) { return static_cast<int>(c.cell_in.size()); }

// Frees s when it was made: most variants never are, and SDL need not hear
// of them.
void free_surface(SDL_Surface*& s)
{
    if (s) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
}

void reset(cache& c)
{
    for (SDL_Surface*& s : c.surfaces)
        free_surface(s);
    std::fill(c.slot_of.begin(), c.slot_of.end(), std::int16_t{-1});
    std::fill(c.cell_in.begin(), c.cell_in.end(), std::int16_t{-1});
    std::fill(c.made.begin(), c.made.end(), 0u);
    c.sheet = nullptr;
    c.next = 0;
}

// The slot for cell, taken from the oldest cell when every slot is in use.
int take_slot(cache& c, int cell)
{
    const int slot = c.next;
    c.next = (c.next + 1) % slots(c);
    if (const int old = c.cell_in[slot]; old >= 0)
        c.slot_of[old] = -1;
    c.cell_in[slot] = static_cast<std::int16_t>(cell);
    c.slot_of[cell] = static_cast<std::int16_t>(slot);
    c.made[slot] = 0;
    return slot;
}

// ---- Making a cell -----------------------------------------------------------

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

// The glyph's cell, each pixel an n x n square, raw pixels copied as they
// are (so a palettised copy keeps its indices). What lies beyond the
// sheet's edge is the key, so the copy is cut where a blit from the sheet
// would be.
void make_glyph(SDL_Surface* sheet, const jfont_glyph& g, int n, SDL_Surface* to,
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
mask_box make_mask(SDL_Surface* sheet, const jfont_glyph& g, jfont_cell_kind kind, int n,
                   SDL_Surface* to, SDL_Rect slot)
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

void colour_mask(SDL_Surface* mask)
{
    const SDL_Color colours[2] = {{0, 0, 0, 0}, jfont_effect_colour};
    jfont_set_colours(mask, colours, 0, 2);
}

} // namespace

bool jfont_cached_cell(jfont_cell_kind kind, int scale, const jfont_glyph& glyph,
                       SDL_Surface* sheet, jfont_cached& out)
{
    cache& c = caches[glyph.sheet];
    const int v = variant(kind, scale);
    SDL_Surface* surface = c.surfaces[v];
    // NOTE: unsigned, so that a cell left of or above the sheet is out of range too.
    const unsigned col = static_cast<unsigned>(glyph.x) / jfont_cell;
    const unsigned row = static_cast<unsigned>(glyph.y) / jfont_cell;
    if (!surface || c.sheet != sheet || col >= unsigned(c.columns) || row >= unsigned(c.rows))
        return false;
    const int cell = static_cast<int>(row * c.columns + col);
    int slot = c.slot_of[cell];
    if (slot < 0)
        slot = take_slot(c, cell);
    const int size = jfont_cell_size(kind, scale);
    const auto corner_x = static_cast<Sint16>(unsigned(slot) % slot_columns * size);
    const auto corner_y = static_cast<Sint16>(unsigned(slot) / slot_columns * size);
    const std::uint32_t bit = 1u << v;
    out.surface = surface;
    if (kind == jfont_cell_kind::glyph) {
        out.from = {corner_x, corner_y, static_cast<Uint16>(size), static_cast<Uint16>(size)};
        out.dx = out.dy = 0;
        if (!(c.made[slot] & bit)) {
            make_glyph(sheet, glyph, scale, surface, out.from);
            c.made[slot] |= bit;
        }
        return true;
    }
    mask_box& box = c.boxes[slot][kind == jfont_cell_kind::outline ? 0 : 1];
    if (!(c.made[slot] & bit)) {
        const SDL_Rect whole{corner_x, corner_y, static_cast<Uint16>(size), static_cast<Uint16>(size)};
        box = make_mask(sheet, glyph, kind, scale, surface, whole);
        c.made[slot] |= bit;
    }
    if (box.w == 0)
        return false;
    // The mask's corner lies one sheet pixel left of and above the glyph's
    // for an outline, right of and below it for a shadow.
    const int corner = kind == jfont_cell_kind::outline ? -1 : 1;
    out.from = {static_cast<Sint16>(corner_x + box.x * scale),
                static_cast<Sint16>(corner_y + box.y * scale),
                static_cast<Uint16>(box.w * scale), static_cast<Uint16>(box.h * scale)};
    out.dx = (corner + box.x) * scale;
    out.dy = (corner + box.y) * scale;
    return true;
}

void jfont_prepare_cells(jfont_cell_kind kind, int scale)
{
    jfont_forget_old_sheets();
    for (int id = 0; id < static_cast<int>(caches.size()); ++id) {
        cache& c = caches[id];
        SDL_Surface* sheet = jfont_sheet_of(static_cast<jfont_sheet_id>(id));
        if (!sheet)
            continue;
        if (c.sheet != sheet) {
            reset(c);
            c.sheet = sheet;
            c.serial = jfont_sheet_serial;
        }
        SDL_Surface*& surface = c.surfaces[variant(kind, scale)];
        if (surface)
            continue;
        const int size = jfont_cell_size(kind, scale);
        const int w = std::min(slots(c), slot_columns) * size;
        const int h = (slots(c) + slot_columns - 1) / slot_columns * size;
        if (kind == jfont_cell_kind::glyph) {
            surface = jfont_create_like(sheet, w, h);
        } else if ((surface = jfont_create_palettised(w, h))) {
            colour_mask(surface);
            jfont_set_key(surface, 0);
        }
    }
}

void jfont_forget_old_sheets()
{
    for (int id = 0; id < static_cast<int>(caches.size()); ++id) {
        cache& c = caches[id];
        if (c.sheet && (c.sheet != jfont_sheet_of(static_cast<jfont_sheet_id>(id)) ||
                        c.serial != jfont_sheet_serial))
            reset(c);
    }
}

void jfont_sheets_recoloured()
{
    for (cache& c : caches) {
        const SDL_Palette* palette = c.sheet ? c.sheet->format->palette : nullptr;
        if (palette)
            for (int scale = 2; scale <= jfont_max_scale; ++scale)
                if (SDL_Surface* s = c.surfaces[variant(jfont_cell_kind::glyph, scale)])
                    jfont_set_colours(s, palette->colors, 0, palette->ncolors);
    }
}

void jfont_colour_masks()
{
    for (cache& c : caches)
        for (const auto kind : {jfont_cell_kind::outline, jfont_cell_kind::shadow})
            for (int scale = 1; scale <= jfont_max_scale; ++scale)
                if (SDL_Surface* s = c.surfaces[variant(kind, scale)])
                    colour_mask(s);
}
