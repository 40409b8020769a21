// The calls that differ between SDL versions, on SDL 1.2.
#include "port.h"

void jfont_set_key(SDL_Surface* sheet, Uint32 key)
{
    SDL_SetColorKey(sheet, SDL_SRCCOLORKEY, key); // without RLE, which SDL would rebuild on each change
}

bool jfont_get_key(const SDL_Surface* sheet, Uint32* key)
{
    if (!(sheet->flags & SDL_SRCCOLORKEY))
        return false;
    *key = sheet->format->colorkey;
    return true;
}

SDL_RWops* jfont_stream_from_file(std::FILE* file)
{
    SDL_RWops* stream = SDL_RWFromFP(file, 1);
    if (!stream)
        std::fclose(file);
    return stream;
}

void jfont_set_colours(SDL_Surface* sheet, const SDL_Color* colours, int first, int n)
{
    // Through SDL, not by writing the palette, so that SDL rebuilds the
    // colour map that blits from the sheet use.
    SDL_SetColors(sheet, const_cast<SDL_Color*>(colours), first, n);
}
