// The calls that differ between SDL versions, on SDL 1.2, which has 16-bit
// rectangles and no renderer.
#include "platform/platform.h"

#include <algorithm>
#include <cstdlib>

namespace {

SDL_RWops* rw(jfont_stream* s) { return reinterpret_cast<SDL_RWops*>(s); }
jfont_stream* stream(SDL_RWops* s) { return reinterpret_cast<jfont_stream*>(s); }

// NOTE: the callers keep positions within 16 bits, and sizes within a sheet's.
SDL_Rect rect(const jfont_rect& r)
{
    return {static_cast<Sint16>(r.x), static_cast<Sint16>(r.y), static_cast<Uint16>(r.w),
            static_cast<Uint16>(r.h)};
}

} // namespace

// ---- Memory -----------------------------------------------------------------

void* jfont_allocate(std::size_t size)
{
    void* p = std::malloc(size);
    if (!p)
        SDL_OutOfMemory();
    return p;
}

void jfont_release(void* p) { std::free(p); }

// ---- Surfaces ---------------------------------------------------------------

Uint8 jfont_fourth_byte(const SDL_Color& c) { return c.unused; }

int jfont_bytes_per_pixel(const SDL_Surface* s) { return s->format->BytesPerPixel; }

Uint32 jfont_alpha_mask(const SDL_Surface* s) { return s->format->Amask; }

int jfont_palette(const SDL_Surface* s, SDL_Color* colours)
{
    const SDL_Palette* palette = s->format->palette;
    if (!palette)
        return 0;
    const int n = std::clamp(palette->ncolors, 0, 256);
    std::copy_n(palette->colors, n, colours);
    return n;
}

bool jfont_set_colours(SDL_Surface* s, const SDL_Color* colours, int n)
{
    // Through SDL, not by writing the palette, so that SDL rebuilds the
    // colour map that blits from the surface use.
    // NOTE: what SDL_SetColors returns differs between SDL 1.2 and its
    // compatibility layer, so the palette is read back instead.
    const SDL_Palette* palette = s->format->palette;
    if (!palette || palette->ncolors < n)
        return false;
    SDL_SetColors(s, const_cast<SDL_Color*>(colours), 0, n);
    for (int i = 0; i < n; ++i) {
        const SDL_Color& c = palette->colors[i];
        if (c.r != colours[i].r || c.g != colours[i].g || c.b != colours[i].b)
            return false;
    }
    return true;
}

Uint32 jfont_map_rgb(const SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b)
{
    return SDL_MapRGB(s->format, r, g, b);
}

void jfont_get_rgba(const SDL_Surface* s, Uint32 raw, Uint8* r, Uint8* g, Uint8* b, Uint8* a)
{
    SDL_GetRGBA(raw, s->format, r, g, b, a);
}

bool jfont_set_key(SDL_Surface* s, Uint32 key)
{
    return SDL_SetColorKey(s, SDL_SRCCOLORKEY, key) == 0; // without RLE, which SDL would rebuild on each change
}

bool jfont_get_key(const SDL_Surface* s, Uint32* key)
{
    if (!(s->flags & SDL_SRCCOLORKEY))
        return false;
    *key = s->format->colorkey;
    return true;
}

bool jfont_lock(SDL_Surface* s) { return !SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0; }

void jfont_unlock(SDL_Surface* s)
{
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
}

jfont_rect jfont_clip_of(const SDL_Surface* s)
{
    return {s->clip_rect.x, s->clip_rect.y, s->clip_rect.w, s->clip_rect.h};
}

namespace {

// s, made in sheet's format, with sheet's palette, key and alpha; null
// (s freed) when SDL could not give it them.
SDL_Surface* like(const SDL_Surface* sheet, SDL_Surface* s)
{
    if (!s)
        return nullptr;
    const SDL_PixelFormat* f = sheet->format;
    bool made = !f->palette || jfont_set_colours(s, f->palette->colors, f->palette->ncolors);
    if (Uint32 key; made && jfont_get_key(sheet, &key))
        made = jfont_set_key(s, key);
    if (made)
        made = SDL_SetAlpha(s, sheet->flags & SDL_SRCALPHA, f->alpha) == 0;
    if (!made) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

} // namespace

SDL_Surface* jfont_create_like(const SDL_Surface* sheet, int w, int h)
{
    const SDL_PixelFormat* f = sheet->format;
    return like(sheet, SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask,
                                            f->Gmask, f->Bmask, f->Amask));
}

SDL_Surface* jfont_create_view(const SDL_Surface* sheet)
{
    const SDL_PixelFormat* f = sheet->format;
    return like(sheet, SDL_CreateRGBSurfaceFrom(sheet->pixels, sheet->w, sheet->h, f->BitsPerPixel,
                                                sheet->pitch, f->Rmask, f->Gmask, f->Bmask, f->Amask));
}

SDL_Surface* jfont_create_palettised(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
}

SDL_Surface* jfont_create_argb(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                0xFF000000);
}

void jfont_free_surface(SDL_Surface* s)
{
    if (s) // most of a store's rows are never made, and SDL need not hear of them
        SDL_FreeSurface(s);
}

bool jfont_fill(SDL_Surface* s, const jfont_rect& r, Uint32 raw)
{
    SDL_Rect area = rect(r);
    return SDL_FillRect(s, &area, raw) == 0;
}

void jfont_blit_cell(SDL_Surface* sheet, const jfont_rect& cell, SDL_Surface* dst, int to_x, int to_y)
{
    SDL_Rect from = rect(cell);
    SDL_Rect to = rect({to_x, to_y, cell.w, cell.h});
    SDL_UpperBlit(sheet, &from, dst, &to);
}

// NOTE: SDL 1.2's compatibility layer keeps a caller's lock on the SDL2
// surface it stands for, not in the surface's own field, and only
// SDL_UpperBlit looks there: so a checked blit is that one, whose clipping
// of a rectangle already clipped changes nothing.
bool jfont_blit_clipped(SDL_Surface* src, const jfont_rect& from, SDL_Surface* dst, int to_x,
                        int to_y, bool checked)
{
    SDL_Rect in = rect(from);
    SDL_Rect to = rect({to_x, to_y, from.w, from.h});
    if (checked)
        return SDL_UpperBlit(src, &in, dst, &to) == 0;
    SDL_LowerBlit(src, &in, dst, &to);
    return true;
}

// ---- Writing into a surface's pixels ------------------------------------------

namespace {

bool at_most_8_bits(Uint32 mask, int shift) { return (mask >> shift) <= 0xFF; }

} // namespace

bool jfont_writable(SDL_Surface* dst, jfont_pixels& out)
{
    if (SDL_MUSTLOCK(dst) || (dst->flags & SDL_HWSURFACE) || !dst->pixels)
        return false;
    const SDL_PixelFormat* f = dst->format;
    const bool format = f->BytesPerPixel == 1
        ? f->BitsPerPixel == 8 && f->palette
        : f->BytesPerPixel >= 2 && f->BytesPerPixel <= 4 && !f->palette &&
              at_most_8_bits(f->Rmask, f->Rshift) && at_most_8_bits(f->Gmask, f->Gshift) &&
              at_most_8_bits(f->Bmask, f->Bshift) && at_most_8_bits(f->Amask, f->Ashift);
    if (format)
        out = {static_cast<Uint8*>(dst->pixels), dst->pitch, f->BytesPerPixel,
               f->palette ? f->palette->ncolors : 0, jfont_clip_of(dst)};
    return format;
}

// NOTE: the compatibility layer keeps a caller's lock where only
// SDL_UpperBlit looks (see jfont_blit_clipped): an empty blit asks it.
bool jfont_unlocked(SDL_Surface* dst, SDL_Surface* probe)
{
    SDL_Rect none{0, 0, 0, 0};
    SDL_Rect at{0, 0, 0, 0};
    return SDL_UpperBlit(probe, &none, dst, &at) == 0;
}

bool jfont_copies_plainly(const SDL_Surface* s)
{
    return !(s->flags & SDL_SRCALPHA) && !s->format->Amask;
}

SDL_Color jfont_palette_entry(const SDL_Surface* s, int i)
{
    const SDL_Color c = s->format->palette->colors[i];
    return {c.r, c.g, c.b, SDL_ALPHA_OPAQUE}; // SDL 1.2's palettes have no alpha
}

int jfont_palette_size(const SDL_Surface* s)
{
    return s->format->palette ? s->format->palette->ncolors : 0;
}

Uint32 jfont_map_colour(const SDL_Surface* s, SDL_Color c)
{
    const SDL_PixelFormat* f = s->format;
    const Uint8 a = SDL_ALPHA_OPAQUE; // 1.2's colours have none
    if (f->palette)
        return SDL_MapRGBA(f, c.r, c.g, c.b, a);
    // SDL_MapRGBA's own sum for a packed format, without the call.
    return Uint32(c.r >> f->Rloss) << f->Rshift | Uint32(c.g >> f->Gloss) << f->Gshift |
           Uint32(c.b >> f->Bloss) << f->Bshift | (Uint32(a >> f->Aloss) << f->Ashift & f->Amask);
}

// ---- Streams ------------------------------------------------------------------

jfont_stream* jfont_stream_from_file(std::FILE* file)
{
    SDL_RWops* s = SDL_RWFromFP(file, 1);
    if (!s)
        std::fclose(file);
    return stream(s);
}

jfont_stream* jfont_stream_from_path(const char* path) { return stream(SDL_RWFromFile(path, "rb")); }

std::int64_t jfont_stream_seek(jfont_stream* s, std::int64_t offset, int whence)
{
    return SDL_RWseek(rw(s), static_cast<int>(offset), whence);
}

std::int64_t jfont_stream_read(jfont_stream* s, void* to, std::size_t size)
{
    return SDL_RWread(rw(s), to, 1, static_cast<int>(size));
}

void jfont_stream_close(jfont_stream* s) { SDL_RWclose(rw(s)); }

SDL_Surface* jfont_load_bmp(jfont_stream* s) { return s ? SDL_LoadBMP_RW(rw(s), 1) : nullptr; }

// ---- Renderers ------------------------------------------------------------------

// SDL 1.2 has no renderer, so no texture is ever made.
void jfont_destroy_texture(SDL_Texture*) {}
void jfont_unwatch_renderer(SDL_Renderer*) {}
