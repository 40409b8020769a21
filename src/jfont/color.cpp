// Colouring the glyphs of a palettised sheet through its palette, so that
// every glyph is still drawn with one plain colour-keyed blit.
#include "jfont.h"
#include "cell_cache.h"
#include "port.h"
#include "sheet.h"

#include <algorithm>
#include <array>

namespace {

// The colours the current sheet was loaded with, kept at its first change.
std::array<SDL_Color, 256> own_colours{};
int own_count = 0;
bool own_kept = false;
unsigned own_serial = 0; // the sheet they belong to

SDL_Palette* sheet_palette()
{
    return jfont_sheet ? jfont_sheet->format->palette : nullptr;
}

void keep_own_colours(const SDL_Palette* palette)
{
    if (own_kept && own_serial == jfont_sheet_serial)
        return;
    own_count = std::clamp(palette->ncolors, 0, 256);
    std::copy_n(palette->colors, own_count, own_colours.begin());
    own_kept = true;
    own_serial = jfont_sheet_serial;
}

// The palette index that is drawn transparent, or -1.
int key_index()
{
    Uint32 key;
    return jfont_get_key(jfont_sheet, &key) ? static_cast<int>(key) : -1;
}

} // namespace

extern "C" int sdl_jfont_color(Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Palette* palette = sheet_palette();
    if (!palette)
        return -1;
    keep_own_colours(palette);
    std::array<SDL_Color, 256> colours = own_colours;
    const int key = key_index();
    for (int i = 0; i < own_count; ++i)
        if (i != key)
            colours[i] = SDL_Color{r, g, b, 0};
    jfont_set_colours(jfont_sheet, colours.data(), 0, own_count);
    jfont_sheets_recoloured();
    return 0;
}

extern "C" int sdl_jfont_color_reset(void)
{
    SDL_Palette* palette = sheet_palette();
    if (!palette)
        return -1;
    if (own_kept && own_serial == jfont_sheet_serial)
        jfont_set_colours(jfont_sheet, own_colours.data(), 0, own_count);
    jfont_sheets_recoloured();
    return 0;
}
