// Loading and freeing a sheet with everything made from it, and colouring
// its glyphs through its palette, so that every glyph stays one plain
// colour-keyed blit.
#include "sheets/sheet.h"
#include "sheets/bmp_check.h"
#include "sheets/cells.h"
#include "sheets/masks.h"
#include "sheets/sheet_file.h"

#include <algorithm>

// NOTE: the key is taken from the sheet's own format (palette index 0, or
// black's pixel value), never from the display's: on an 8-bit display whose
// palette has black elsewhere than at index 0, the display's black is some
// other index of the sheet, and every glyph would be a box.
SDL_Surface* jfont_read_sheet(jfont_stream* file)
{
    SDL_Surface* sheet = jfont_load_bmp(jfont_checked_bmp(file));
    SDL_Color palette[256];
    if (sheet && !jfont_set_key(sheet, jfont_palette(sheet, palette) > 0
                                           ? 0
                                           : jfont_map_rgb(sheet, 0, 0, 0))) {
        jfont_free_surface(sheet);
        sheet = nullptr;
    }
    return sheet;
}

SDL_Surface* jfont_open_sheet(const char* path) { return jfont_read_sheet(jfont_open_file(path)); }

void jfont_drop_textures(jfont_sheet_record& sheet, int slot, bool destroy)
{
    for (SDL_Texture*& t : sheet.textures.of[slot]) {
        if (t && destroy)
            jfont_destroy_texture(t);
        t = nullptr;
    }
    sheet.textures.failed[slot] = {};
}

void jfont_free_sheet(jfont_sheet_record& sheet)
{
    for (int slot = 0; slot < jfont_max_renderers; ++slot)
        jfont_drop_textures(sheet, slot, true);
    jfont_free_cells(sheet);
    std::fill(sheet.cells.boxes.begin(), sheet.cells.boxes.end(), std::array<jfont_mask_box, 2>{});
    jfont_free_surface(sheet.surface);
    sheet.surface = nullptr;
    sheet.own_count = 0;
    sheet.coloured = false;
    sheet.white = -1;
    sheet.whole = false;
    sheet.ink_of = {};
}

void jfont_take_sheet(jfont_sheet_record& sheet, SDL_Surface* surface)
{
    jfont_free_sheet(sheet);
    sheet.surface = surface;
    if (surface) {
        sheet.own_count = jfont_palette(surface, sheet.own.data());
        sheet.whole = surface->w >= sheet.grid.columns * jfont_cell &&
                      surface->h >= sheet.grid.rows * jfont_cell;
        jfont_make_ink_masks(sheet);
    }
}

bool jfont_load_sheet(jfont_sheet_record& sheet, const char* path)
{
    jfont_free_sheet(sheet); // before the next is read: two at once would need twice the memory
    jfont_take_sheet(sheet, jfont_open_sheet(path));
    return sheet.surface != nullptr;
}

namespace {

// The palette index that is drawn transparent, or -1.
int key_index(const SDL_Surface* s)
{
    Uint32 key;
    return jfont_get_key(s, &key) ? static_cast<int>(key) : -1;
}

} // namespace

namespace {

// Sets the sheet's palette to its own colours with ink over every entry but
// the key's (its own colours for a null ink), and that of its scaled cells
// (at scale only, when scale is not 0).
bool set_ink(jfont_sheet_record& sheet, const SDL_Color* ink, int scale)
{
    std::array<SDL_Color, 256> colours = sheet.own;
    if (ink) {
        const int key = key_index(sheet.surface);
        for (int i = 0; i < sheet.own_count; ++i)
            if (i != key)
                colours[i] = {ink->r, ink->g, ink->b, SDL_ALPHA_OPAQUE}; // SDL2 reads the last as alpha
    }
    const bool set = jfont_set_colours(sheet.surface, colours.data(), sheet.own_count);
    jfont_recolour_cells(sheet, scale);
    return set;
}

} // namespace

bool jfont_colour_sheet(jfont_sheet_record& sheet, const SDL_Color* ink)
{
    if (!sheet.surface || sheet.own_count == 0)
        return false;
    const bool set = set_ink(sheet, ink, 0);
    // NOTE: a palette that SDL could not set may be set in part: the sheet
    // is then drawn in neither colour, and its cells follow what it holds.
    sheet.coloured = set && ink;
    if (sheet.coloured)
        sheet.ink = {ink->r, ink->g, ink->b, SDL_ALPHA_OPAQUE};
    return set;
}

bool jfont_ink_sheet(jfont_sheet_record& sheet, const SDL_Color* ink, int scale)
{
    if (!sheet.surface || sheet.own_count == 0)
        return false;
    return set_ink(sheet, ink ? ink : sheet.coloured ? &sheet.ink : nullptr, scale);
}
