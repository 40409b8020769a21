// Colouring the glyphs of the palettised sheets through their palettes, so
// that every glyph is still drawn with one plain colour-keyed blit. Both
// sheets take the colour; each keeps its own colours to go back to.
#include "jfont.h"
#include "cell_cache.h"
#include "color.h"
#include "port.h"
#include "sheet.h"

#include <algorithm>
#include <array>

namespace {

// A sheet as colouring sees it, and the colours it was loaded with, kept at
// its first change.
struct colours_of {
    SDL_Surface* const& sheet;
    const unsigned& serial; // changes when the sheet is freed
    std::array<SDL_Color, 256> own{};
    int count = 0;
    bool kept = false;
    unsigned kept_serial = 0; // the sheet they belong to
    bool coloured = false;    // by sdl_jfont_color, in ink, for the sheet of kept_serial
    SDL_Color ink{};

    SDL_Palette* palette() const { return sheet ? sheet->format->palette : nullptr; }
    bool own_kept() const { return kept && kept_serial == serial; }
};

// In the order of jfont_sheet_id.
std::array<colours_of, 2> sheets = {{
    {jfont_sheet, jfont_sheet_serial},
    {jfont_kanji_sheet, jfont_kanji_sheet_serial},
}};
static_assert(jfont_byte_sheet == 0 && jfont_kanji_sheet_id == 1);

void keep_own_colours(colours_of& s)
{
    if (s.own_kept())
        return;
    const SDL_Palette* palette = s.palette();
    s.count = std::clamp(palette->ncolors, 0, 256);
    std::copy_n(palette->colors, s.count, s.own.begin());
    s.kept = true;
    s.kept_serial = s.serial;
    s.coloured = false;
}

// The palette index that is drawn transparent, or -1.
int key_index(const SDL_Surface* sheet)
{
    Uint32 key;
    return jfont_get_key(sheet, &key) ? static_cast<int>(key) : -1;
}

void colour(colours_of& s, Uint8 r, Uint8 g, Uint8 b)
{
    keep_own_colours(s);
    std::array<SDL_Color, 256> colours = s.own;
    const int key = key_index(s.sheet);
    for (int i = 0; i < s.count; ++i)
        if (i != key)
            colours[i] = SDL_Color{r, g, b, SDL_ALPHA_OPAQUE}; // SDL2 reads the last as alpha
    jfont_set_colours(s.sheet, colours.data(), 0, s.count);
    s.coloured = true;
    s.ink = SDL_Color{r, g, b, SDL_ALPHA_OPAQUE};
}

void reset(colours_of& s)
{
    if (s.own_kept()) {
        jfont_set_colours(s.sheet, s.own.data(), 0, s.count);
        s.coloured = false;
    }
}

// Applies change to every palettised sheet, then gives the scaled copies of
// the sheets their new colours; 0 when there was a sheet to change, else -1.
template <typename Change>
int for_each_palettised(Change change)
{
    int status = -1;
    for (colours_of& s : sheets)
        if (s.palette()) {
            change(s);
            status = 0;
        }
    if (status == 0)
        jfont_sheets_recoloured();
    return status;
}

} // namespace

extern "C" int sdl_jfont_color(Uint8 r, Uint8 g, Uint8 b)
{
    return for_each_palettised([=](colours_of& s) { colour(s, r, g, b); });
}

extern "C" int sdl_jfont_color_reset(void) { return for_each_palettised(reset); }

bool jfont_glyph_colour(jfont_sheet_id id, SDL_Color* ink)
{
    const colours_of& s = sheets[id];
    if (!s.palette() || !s.own_kept() || !s.coloured)
        return false;
    *ink = s.ink;
    return true;
}
