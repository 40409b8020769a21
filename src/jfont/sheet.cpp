// Loading and releasing the glyph sheet.
#include "jfont.h"
#include "bmp_check.h"
#include "port.h"
#include "sheet.h"
#include "sheet_file.h"
#include "style.h"

SDL_Surface* jfont_sheet = nullptr;
SDL_Surface* jfont_kanji_sheet = nullptr;
unsigned jfont_sheet_serial = 0;
unsigned jfont_kanji_sheet_serial = 0;
void (*jfont_on_sheet_freed)(jfont_sheet_id) = nullptr;

namespace {

constexpr const char* default_sheet = "jfont01.bmp";

void release(jfont_sheet_id id, SDL_Surface*& sheet, unsigned& serial)
{
    if (sheet) {
        if (jfont_on_sheet_freed)
            jfont_on_sheet_freed(id);
        SDL_FreeSurface(sheet);
        sheet = nullptr;
        ++serial;
    }
}

} // namespace

// NOTE: the key is taken from the sheet's own format (palette index 0, or
// black's pixel value), never from the display's: on an 8-bit display whose
// palette has black elsewhere than at index 0, the display's black is some
// other index of the sheet, and every glyph would be a box.
SDL_Surface* jfont_read_sheet(SDL_RWops* file)
{
    SDL_Surface* sheet = SDL_LoadBMP_RW(jfont_checked_bmp(file), 1);
    if (sheet)
        jfont_set_key(sheet, sheet->format->palette ? 0 : SDL_MapRGB(sheet->format, 0, 0, 0));
    return sheet;
}

SDL_Surface* jfont_open_sheet(const char* path) { return jfont_read_sheet(jfont_open_file(path)); }

extern "C" void sdl_jfont_init(void) { sdl_jfont_load(default_sheet); }

extern "C" int sdl_jfont_load(const char* path)
{
    release(jfont_byte_sheet, jfont_sheet, jfont_sheet_serial);
    jfont_sheet = jfont_open_sheet(path);
    jfont_sheets_changed();
    return jfont_sheet ? 0 : -1;
}

extern "C" int sdl_jfont_load_kanji(const char* path)
{
    release(jfont_kanji_sheet_id, jfont_kanji_sheet, jfont_kanji_sheet_serial);
    jfont_kanji_sheet = jfont_open_sheet(path);
    jfont_sheets_changed();
    return jfont_kanji_sheet ? 0 : -1;
}

extern "C" void sdl_jfont_quit(void)
{
    release(jfont_byte_sheet, jfont_sheet, jfont_sheet_serial);
    release(jfont_kanji_sheet_id, jfont_kanji_sheet, jfont_kanji_sheet_serial);
    jfont_sheets_changed();
}
