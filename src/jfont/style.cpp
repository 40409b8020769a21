// Setting the scale and the effect. Each setting makes, once, the caches of
// cells it draws from (cell_cache.h), so that drawing never allocates.
#include "jfont.h"
#include "cell_cache.h"
#include "style.h"

int jfont_scale = 1;
int jfont_effect = JFONT_EFFECT_NONE;
SDL_Color jfont_effect_colour{0, 0, 0, 0};

namespace {

// The caches that drawing at the current settings needs.
void prepare_cells()
{
    if (jfont_scale > 1)
        jfont_prepare_cells(jfont_cell_kind::glyph, jfont_scale);
    if (jfont_effect == JFONT_EFFECT_OUTLINE)
        jfont_prepare_cells(jfont_cell_kind::outline, jfont_scale);
    else if (jfont_effect == JFONT_EFFECT_SHADOW)
        jfont_prepare_cells(jfont_cell_kind::shadow, jfont_scale);
}

} // namespace

void jfont_sheets_changed()
{
    jfont_forget_old_sheets();
    prepare_cells();
}

extern "C" int sdl_jfont_scale(int n)
{
    if (n < 1 || n > jfont_max_scale)
        return -1;
    jfont_scale = n;
    prepare_cells();
    return 0;
}

extern "C" int sdl_jfont_effect(int kind, Uint8 r, Uint8 g, Uint8 b)
{
    if (kind != JFONT_EFFECT_NONE && kind != JFONT_EFFECT_SHADOW && kind != JFONT_EFFECT_OUTLINE)
        return -1;
    jfont_effect = kind;
    jfont_effect_colour = {r, g, b, SDL_ALPHA_OPAQUE}; // SDL2 reads the last as alpha
    jfont_colour_masks();
    prepare_cells();
    return 0;
}
