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

SDL_Surface* jfont_create_like(const SDL_Surface* sheet, int w, int h)
{
    const SDL_PixelFormat* f = sheet->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask,
                                          f->Gmask, f->Bmask, f->Amask);
    if (!s)
        return nullptr;
    if (f->palette)
        jfont_set_colours(s, f->palette->colors, 0, f->palette->ncolors);
    if (Uint32 key; jfont_get_key(sheet, &key))
        jfont_set_key(s, key);
    SDL_SetAlpha(s, sheet->flags & SDL_SRCALPHA, f->alpha);
    return s;
}

SDL_Surface* jfont_create_palettised(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
}
