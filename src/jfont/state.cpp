// The library's state, and the calls that change it: loading and freeing
// the sheets, the scale, the effect and the colour.
#include "state.h"
#include "sheets/cells.h"
#include "sheets/glyph_map.h"
#include "sheets/kanji_map.h"
#include "sheets/sheet.h"

namespace {

constexpr const char* default_sheet = "jfont01.bmp";

// Static storage for both stores, which the records only view through spans. The kanji store's 94
// x 94 grid makes 8836 cells, at 8 bytes of ink mask each.
jfont_cell_storage<jfont_sheet_columns, jfont_byte_grid.rows> byte_cells;
jfont_cell_storage<jfont_kanji_columns, jfont_kanji_rows> kanji_cells;

} // namespace

// Defined after the two stores, whose arrays the spans point into. Grid and cells must be set
// before a load, which sizes its check of the surface by the one and writes ink masks into the
// other.
jfont_state jfont_lib = [] {
    jfont_state state;
    state.sheets[jfont_byte_sheet].grid = jfont_byte_grid;
    state.sheets[jfont_byte_sheet].cells = byte_cells.cells();
    state.sheets[jfont_kanji_sheet_id].grid = jfont_kanji_grid;
    state.sheets[jfont_kanji_sheet_id].cells = kanji_cells.cells();
    return state;
}();

namespace {

// Applies change to every loaded sheet with a palette: 0 when there was one.
template <typename Change>
int for_each_palettised(Change change)
{
    // Stays -1 when no sheet is loaded or each loaded one is true-colour.
    int status = -1;
    for (jfont_sheet_record& sheet : jfont_lib.sheets)
        if (sheet.surface && sheet.own_count > 0) {
            change(sheet);
            status = 0;
        }
    return status;
}

} // namespace

extern "C" {

void sdl_jfont_init(void) { sdl_jfont_load(default_sheet); }

// The old sheet is freed before the new file is read, so -1 leaves none loaded.
int sdl_jfont_load(const char* path) { return jfont_load_sheet(jfont_lib.sheets[jfont_byte_sheet], path) ? 0 : -1; }

int sdl_jfont_load_kanji(const char* path) { return jfont_load_sheet(jfont_lib.sheets[jfont_kanji_sheet_id], path) ? 0 : -1; }

void sdl_jfont_quit(void)
{
    for (jfont_sheet_record& sheet : jfont_lib.sheets)
        jfont_free_sheet(sheet);
    // The renderers go too, not only their textures: a renderer that the
    // program destroys after this, and one made later at its address, are
    // then nothing to the library.
    for (jfont_renderer_slot& slot : jfont_lib.renderers) {
        if (slot.renderer)
            jfont_unwatch_renderer(slot.renderer);
        slot = {};
    }
}

int sdl_jfont_scale(int n)
{
    // A scale of 9 would run into the next kind's variants: glyph at 9 gives 0 * 8 + 9 - 1 = 8,
    // which is outline at 1.
    if (n < 1 || n > jfont_max_scale)
        return -1;
    jfont_lib.style.scale = n;
    return 0;
}

int sdl_jfont_effect(int kind, Uint8 r, Uint8 g, Uint8 b)
{
    if (kind != JFONT_EFFECT_NONE && kind != JFONT_EFFECT_SHADOW && kind != JFONT_EFFECT_OUTLINE)
        return -1;
    jfont_lib.style.effect = kind;
    jfont_lib.style.effect_colour = {r, g, b, SDL_ALPHA_OPAQUE}; // SDL2 reads the last as alpha
    for (jfont_sheet_record& sheet : jfont_lib.sheets)
        jfont_colour_masks(sheet, jfont_lib.style.effect_colour);
    return 0;
}

int sdl_jfont_color(Uint8 r, Uint8 g, Uint8 b)
{
    const SDL_Color ink{r, g, b, SDL_ALPHA_OPAQUE};
    // Loading clears this colour, so a sheet loaded later starts in its own.
    return for_each_palettised([&ink](jfont_sheet_record& sheet) { jfont_colour_sheet(sheet, &ink); });
}

int sdl_jfont_color_reset(void)
{
    return for_each_palettised([](jfont_sheet_record& sheet) { jfont_colour_sheet(sheet, nullptr); });
}

} // extern "C"
