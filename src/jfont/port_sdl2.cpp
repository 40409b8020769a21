// The calls that differ between SDL versions, on SDL2.
#include "port.h"

void jfont_set_key(SDL_Surface* sheet, Uint32 key)
{
    SDL_SetColorKey(sheet, SDL_TRUE, key); // without RLE, as on SDL 1.2
}

bool jfont_get_key(const SDL_Surface* sheet, Uint32* key)
{
    // NOTE: SDL2 asks for a surface it may change, but only reads it.
    return SDL_GetColorKey(const_cast<SDL_Surface*>(sheet), key) == 0;
}

SDL_RWops* jfont_stream_from_file(std::FILE* file)
{
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream)
        std::fclose(file);
    return stream;
}

void jfont_set_colours(SDL_Surface* sheet, const SDL_Color* colours, int first, int n)
{
    // SDL2 notices the palette's change at the next blit and rebuilds the
    // colour map that blits from the sheet use.
    SDL_SetPaletteColors(sheet->format->palette, colours, first, n);
}
