// The tests' SDL calls that differ between SDL versions, on SDL 1.2.
#include "port.h"

namespace test {

// Maps the tests' surface, palette, key, stream and thread requests onto SDL 1.2, most of them in
// one call, and turns its 0-for-success results into true. Palette, key, clip and blit calls
// return nothing, so their failures are not passed on. A stream starts in memory_stream, may be
// asked its position by stream_at, and ends in load_bmp.
bool init(Uint32 flags) { return SDL_Init(flags) == 0; }

SDL_Surface* create_surface(int w, int h, int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bits, r, g, b, a);
}

void free_surface(SDL_Surface* s) { SDL_FreeSurface(s); }

// raw is a pixel value in s's own format, such as map_rgb gives; a null area fills the whole clip
// rectangle.
void fill_rect(SDL_Surface* s, const SDL_Rect* area, Uint32 raw)
{
    SDL_FillRect(s, const_cast<SDL_Rect*>(area), raw);
}

Uint32 map_rgb(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGB(s->format, r, g, b); }

Uint32 map_rgba(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    return SDL_MapRGBA(s->format, r, g, b, a);
}

void get_rgb(SDL_Surface* s, Uint32 raw, Uint8* r, Uint8* g, Uint8* b)
{
    SDL_GetRGB(raw, s->format, r, g, b);
}

Layout layout_of(SDL_Surface* s)
{
    const SDL_PixelFormat* f = s->format;
    return {f->BitsPerPixel, f->BytesPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask,
            f->Rshift,       f->Gshift,        f->Bshift, f->Ashift};
}

int bytes_per_pixel(const SDL_Surface* s) { return s->format->BytesPerPixel; }

const SDL_Palette* palette_of(SDL_Surface* s) { return s->format->palette; }

void set_colours(SDL_Surface* surface, const SDL_Color* colours, int first, int n)
{
    SDL_SetColors(surface, const_cast<SDL_Color*>(colours), first, n);
}

void set_key(SDL_Surface* surface, Uint32 key) { SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key); }

void set_rle_key(SDL_Surface* surface, Uint32 key)
{
    // With RLE, SDL may encode the pixels at a later blit, so they may be reached only between a
    // lock and an unlock.
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
}

// *key is written even when the surface has no key, so a caller must go by the result.
bool key_of(const SDL_Surface* surface, Uint32* key)
{
    *key = surface->format->colorkey;
    return (surface->flags & SDL_SRCCOLORKEY) != 0;
}

void set_clip(SDL_Surface* s, const SDL_Rect* clip) { SDL_SetClipRect(s, clip); }

bool lock(SDL_Surface* s) { return SDL_LockSurface(s) == 0; }

void blit(SDL_Surface* src, SDL_Surface* dst) { SDL_BlitSurface(src, nullptr, dst, nullptr); }

bool save_bmp(SDL_Surface* s, const char* path) { return SDL_SaveBMP(s, path) == 0; }

SDL_Surface* open_8_bit_display(int w, int h)
{
    return SDL_SetVideoMode(w, h, 8, SDL_SWSURFACE | SDL_HWPALETTE);
}

// SDL owns the surface that SDL_SetVideoMode gave and frees it in SDL_Quit, so nothing is left to
// do here.
void close_display(SDL_Surface*) {}

const bool blits_keyed_24_bits_to_8 = false;
const bool loader_reads_an_unpadded_last_row = true;

// ---- Streams -----------------------------------------------------------------

jfont_stream* memory_stream(const void* data, std::size_t size, std::int64_t at)
{
    // The stream reads data in place, without a copy, so data must outlive it.
    SDL_RWops* s = SDL_RWFromConstMem(data, int(size));
    if (s)
        SDL_RWseek(s, int(at), RW_SEEK_SET);
    return reinterpret_cast<jfont_stream*>(s);
}

std::int64_t stream_at(jfont_stream* s) { return SDL_RWtell(reinterpret_cast<SDL_RWops*>(s)); }

// The 1 has SDL close the stream, on failure too, so s must not be used afterwards.
SDL_Surface* load_bmp(jfont_stream* s) { return SDL_LoadBMP_RW(reinterpret_cast<SDL_RWops*>(s), 1); }

SDL_Surface* load_sheet(const char* path) { return SDL_LoadBMP(path); }

// ---- Threads -------------------------------------------------------------------

SDL_Thread* start_thread(int (*body)(void*), void* data) { return SDL_CreateThread(body, data); }

void wait_thread(SDL_Thread* thread) { SDL_WaitThread(thread, nullptr); }

// SDL 1.2 has no renderer: flush and to_argb, which only the renderer's tests
// call, are not defined.

} // namespace test
