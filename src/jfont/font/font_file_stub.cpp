/*
 * Refuses every font file, naming its path in SDL's error; the face stays untouched.
 */
#include "font/font_file.h"
bool jfont_read_font_file(const char* path, int, jfont_face&)
{
    SDL_SetError("%s: no readers yet", path ? path : "(null)");
    return false;
}
