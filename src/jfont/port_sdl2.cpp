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

SDL_Surface* jfont_create_like(const SDL_Surface* sheet, int w, int h)
{
    // NOTE: SDL2 asks for surfaces it may change, but only reads sheet.
    auto* from = const_cast<SDL_Surface*>(sheet);
    const SDL_PixelFormat* f = sheet->format;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, f->BitsPerPixel, f->format);
    if (!s)
        return nullptr;
    if (f->palette)
        jfont_set_colours(s, f->palette->colors, 0, f->palette->ncolors);
    if (Uint32 key; jfont_get_key(sheet, &key))
        jfont_set_key(s, key);
    SDL_BlendMode blend;
    Uint8 alpha;
    if (SDL_GetSurfaceBlendMode(from, &blend) == 0)
        SDL_SetSurfaceBlendMode(s, blend);
    if (SDL_GetSurfaceAlphaMod(from, &alpha) == 0)
        SDL_SetSurfaceAlphaMod(s, alpha);
    return s;
}

SDL_Surface* jfont_create_palettised(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
}
