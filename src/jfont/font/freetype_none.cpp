// A jfont built without FreeType reads BDF and PCF fonts alone.
#include "font/freetype.h"

bool jfont_read_freetype(const std::uint8_t*, std::size_t, int, jfont_file_builder& b)
{
    jfont_abandon_file(b);
    SDL_SetError("not a BDF or PCF font, and jfont was built without FreeType");
    return false;
}
