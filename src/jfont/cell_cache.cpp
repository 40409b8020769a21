// The caches of scaled glyphs and effect masks: slots that cells take on
// first use, and the surfaces that hold each kind of cell at each scale.
// Their pixels are made in cell_pixels.cpp.
#include "cell_cache.h"
#include "cell_pixels.h"
#include "draw.h"
#include "kanji_map.h"
#include "port.h"
#include "sheet.h"
#include "style.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace {

constexpr int kinds = 3;
constexpr int variants = kinds * jfont_max_scale; // a kind at a scale: kind * 8 + scale - 1
constexpr int slot_columns = 32;                  // slots a row of a cache's surfaces
constexpr int byte_rows = 6;

static_assert(variants <= 32, "one bit per variant in a slot's word");
static_assert(jfont_byte_sheet == 0 && jfont_kanji_sheet_id == 1);

using mask_boxes = std::array<jfont_mask_box, 2>; // an outline's, a shadow's

} // namespace

struct jfont_cell_cache {
    int columns, rows;               // the cell grid that the sheet's glyphs address
    std::span<std::int16_t> slot_of; // per cell: its slot, or -1
    std::span<std::int16_t> cell_in; // per slot: its cell, or -1
    std::span<std::uint32_t> made;   // per slot: one bit for each variant made of its cell
    std::span<mask_boxes> boxes;     // per slot: its cell's masks' boxes
    SDL_Surface* sheet = nullptr;    // the sheet whose cells the slots hold
    unsigned serial = 0;             // the sheet's serial when they began to
    int next = 0;                    // the slot to take next
    std::array<SDL_Surface*, variants> surfaces{};
};

namespace {

using cache = jfont_cell_cache;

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

// The serial of the sheet that the cache of id takes its cells from.
unsigned serial_of(int id)
{
    return id == jfont_byte_sheet ? jfont_sheet_serial : jfont_kanji_sheet_serial;
}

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

void colour_mask(SDL_Surface* mask)
{
    const SDL_Color colours[2] = {{0, 0, 0, 0}, jfont_effect_colour};
    jfont_set_colours(mask, colours, 0, 2);
}

} // namespace

jfont_cell_source jfont_cell_source_of(jfont_cell_kind kind, int scale)
{
    jfont_cell_source source{kind, scale, {}};
    for (int id = 0; id < static_cast<int>(caches.size()); ++id) {
        cache& c = caches[id];
        if (c.sheet && c.sheet == jfont_sheet_of(static_cast<jfont_sheet_id>(id)) &&
            c.surfaces[variant(kind, scale)])
            source.caches[id] = &c;
    }
    return source;
}

bool jfont_cached_cell(const jfont_cell_source& source, const jfont_glyph& glyph,
                       jfont_cached& out)
{
    cache* c = source.caches[glyph.sheet];
    // NOTE: unsigned, so that a cell left of or above the sheet is out of range too.
    const unsigned col = static_cast<unsigned>(glyph.x) / jfont_cell;
    const unsigned row = static_cast<unsigned>(glyph.y) / jfont_cell;
    if (!c || col >= unsigned(c->columns) || row >= unsigned(c->rows))
        return false;
    const jfont_cell_kind kind = source.kind;
    const int scale = source.scale, v = variant(kind, scale);
    const int cell = static_cast<int>(row * c->columns + col);
    int slot = c->slot_of[cell];
    if (slot < 0)
        slot = take_slot(*c, cell);
    const int size = jfont_cell_size(kind, scale);
    const auto corner_x = static_cast<Sint16>(unsigned(slot) % slot_columns * size);
    const auto corner_y = static_cast<Sint16>(unsigned(slot) / slot_columns * size);
    const std::uint32_t bit = 1u << v;
    out.surface = c->surfaces[v];
    if (kind == jfont_cell_kind::glyph) {
        out.from = {corner_x, corner_y, static_cast<Uint16>(size), static_cast<Uint16>(size)};
        out.dx = out.dy = 0;
        if (!(c->made[slot] & bit)) {
            jfont_make_scaled_glyph(c->sheet, glyph, scale, out.surface, out.from);
            c->made[slot] |= bit;
        }
        return true;
    }
    jfont_mask_box& box = c->boxes[slot][kind == jfont_cell_kind::outline ? 0 : 1];
    if (!(c->made[slot] & bit)) {
        const SDL_Rect whole{corner_x, corner_y, static_cast<Uint16>(size), static_cast<Uint16>(size)};
        box = jfont_make_mask(c->sheet, glyph, kind, scale, out.surface, whole);
        c->made[slot] |= bit;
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
            c.serial = serial_of(id);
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
                        c.serial != serial_of(id)))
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
