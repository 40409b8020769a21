// Loading and releasing the glyph sheet.
#include "jfont.h"
#include "bmp_check.h"
#include "port.h"
#include "sheet.h"
#include "style.h"

SDL_Surface* jfont_sheet = nullptr;
SDL_Surface* jfont_kanji_sheet = nullptr;
unsigned jfont_sheet_serial = 0;

namespace {

constexpr const char* default_sheet = "jfont01.bmp";

// Black as the display stores it. Without a display (a program that draws
// only on its own surfaces) black is 0, as in every RGB format.
Uint32 transparent_key()
{
    const SDL_Surface* display = SDL_GetVideoSurface();
    return display ? SDL_MapRGB(display->format, 0, 0, 0) : 0;
}

void release(SDL_Surface*& sheet)
{
    if (sheet) {
        SDL_FreeSurface(sheet);
        sheet = nullptr;
        ++jfont_sheet_serial;
    }
}

} // namespace

SDL_Surface* jfont_open_sheet(const char* path)
{
    SDL_Surface* sheet = SDL_LoadBMP_RW(jfont_checked_bmp(SDL_RWFromFile(path, "rb")), 1);
    if (sheet)
        jfont_set_key(sheet, transparent_key());
    return sheet;
}

extern "C" void sdl_jfont_init(void) { sdl_jfont_load(default_sheet); }

extern "C" int sdl_jfont_load(const char* path)
{
    release(jfont_sheet);
    jfont_sheet = jfont_open_sheet(path);
    jfont_sheets_changed();
    return jfont_sheet ? 0 : -1;
}

extern "C" int sdl_jfont_load_kanji(const char* path)
{
    release(jfont_kanji_sheet);
    jfont_kanji_sheet = jfont_open_sheet(path);
    jfont_sheets_changed();
    return jfont_kanji_sheet ? 0 : -1;
}

extern "C" void sdl_jfont_quit(void)
{
    release(jfont_sheet);
    release(jfont_kanji_sheet);
    jfont_sheets_changed();
}
