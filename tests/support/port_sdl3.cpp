// The tests' SDL calls that differ between SDL versions, on SDL3: calls give
// bool, a surface's format is an enum with its details apart, its palette
// hangs on the surface, streams are SDL_IOStream.
#include "port.h"

#include <string>

namespace test {

// Carries the tests' requests out on SDL3, passing its bool results straight on and fetching
// format details and palettes by call where they are needed. Most functions are a single call; the
// work is in create_surface, which makes sure of a palette, in load_sheet, which widens packed
// pixels to a byte each, and in read_pixels, which settles on one format. As on SDL2, a renderer
// from open_gl_renderer must end in close_gl_renderer, which also closes its window and the video
// subsystem.
bool init(Uint32 flags) { return SDL_Init(flags); }

SDL_Surface* create_surface(int w, int h, int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    // The masks pick the format: 8 bits with all masks 0 gives an indexed surface, which
    // open_8_bit_display and load_sheet rely on.
    SDL_Surface* s = SDL_CreateSurface(w, h, SDL_GetPixelFormatForMasks(bits, r, g, b, a));
    // SDL3 gives an indexed surface its palette of 256 white entries itself;
    // made here should a version not.
    if (s && SDL_ISPIXELFORMAT_INDEXED(s->format) && !SDL_GetSurfacePalette(s) &&
        !SDL_CreateSurfacePalette(s)) {
        // A palettised surface without a palette is given up whole, so callers get either a usable
        // one or null.
        SDL_DestroySurface(s);
        return nullptr;
    }
    return s;
}

void free_surface(SDL_Surface* s) { SDL_DestroySurface(s); }

void fill_rect(SDL_Surface* s, const SDL_Rect* area, Uint32 raw) { SDL_FillSurfaceRect(s, area, raw); }

Uint32 map_rgb(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) { return SDL_MapSurfaceRGB(s, r, g, b); }

Uint32 map_rgba(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    return SDL_MapSurfaceRGBA(s, r, g, b, a);
}

void get_rgb(SDL_Surface* s, Uint32 raw, Uint8* r, Uint8* g, Uint8* b)
{
    // The palette is null for a true-colour surface, where SDL does not need it.
    SDL_GetRGB(raw, SDL_GetPixelFormatDetails(s->format), SDL_GetSurfacePalette(s), r, g, b);
}

Layout layout_of(SDL_Surface* s)
{
    // The details belong to SDL and are not freed.
    const SDL_PixelFormatDetails* f = SDL_GetPixelFormatDetails(s->format);
    return {f->bits_per_pixel, f->bytes_per_pixel, f->Rmask, f->Gmask, f->Bmask, f->Amask,
            f->Rshift,         f->Gshift,          f->Bshift, f->Ashift};
}

int bytes_per_pixel(const SDL_Surface* s) { return SDL_BYTESPERPIXEL(s->format); }

const SDL_Palette* palette_of(SDL_Surface* s) { return SDL_GetSurfacePalette(s); }

void set_colours(SDL_Surface* surface, const SDL_Color* colours, int first, int n)
{
    SDL_SetPaletteColors(SDL_GetSurfacePalette(surface), colours, first, n);
}

void set_key(SDL_Surface* surface, Uint32 key) { SDL_SetSurfaceColorKey(surface, true, key); }

void set_rle_key(SDL_Surface* surface, Uint32 key)
{
    SDL_SetSurfaceColorKey(surface, true, key);
    SDL_SetSurfaceRLE(surface, true);
}

bool key_of(const SDL_Surface* surface, Uint32* key)
{
    // NOTE: SDL3 asks for a surface it may change where it only reads it.
    auto* s = const_cast<SDL_Surface*>(surface);
    *key = 0;
    // Without a key the second call is skipped and *key stays 0.
    return SDL_SurfaceHasColorKey(s) && SDL_GetSurfaceColorKey(s, key);
}

void set_clip(SDL_Surface* s, const SDL_Rect* clip) { SDL_SetSurfaceClipRect(s, clip); }

bool lock(SDL_Surface* s) { return SDL_LockSurface(s); }

void blit(SDL_Surface* src, SDL_Surface* dst) { SDL_BlitSurface(src, nullptr, dst, nullptr); }

bool save_bmp(SDL_Surface* s, const char* path) { return SDL_SaveBMP(s, path); }

SDL_Surface* open_8_bit_display(int w, int h) { return create_surface(w, h, 8, 0, 0, 0, 0); }

void close_display(SDL_Surface* display) { SDL_DestroySurface(display); }

// Both values are the reverse of those for SDL 1.2 and SDL2.
const bool blits_keyed_24_bits_to_8 = true;
const bool loader_reads_an_unpadded_last_row = false;

// ---- Streams -----------------------------------------------------------------

jfont_stream* memory_stream(const void* data, std::size_t size, std::int64_t at)
{
    SDL_IOStream* s = SDL_IOFromConstMem(data, size);
    if (s)
        SDL_SeekIO(s, at, SDL_IO_SEEK_SET);
    return reinterpret_cast<jfont_stream*>(s);
}

std::int64_t stream_at(jfont_stream* s) { return SDL_TellIO(reinterpret_cast<SDL_IOStream*>(s)); }

SDL_Surface* load_bmp(jfont_stream* s)
{
    // true has SDL close the stream, even when loading fails.
    return SDL_LoadBMP_IO(reinterpret_cast<SDL_IOStream*>(s), true);
}

// Loads a BMP so that palettised pixels take one byte each. SDL3 can leave pixels of under 8 bits
// packed, several to a byte; these are unpacked into a new 8-bit surface, and others are returned
// as loaded. The caller frees the result.
SDL_Surface* load_sheet(const char* path)
{
    SDL_Surface* packed = SDL_LoadBMP(path);
    if (!packed || SDL_BITSPERPIXEL(packed->format) >= 8)
        return packed;
    const int bits = SDL_BITSPERPIXEL(packed->format);
    // Whether a byte's leftmost pixel is in its highest bits.
    const bool high_first = SDL_PIXELORDER(packed->format) == SDL_BITMAPORDER_1234;
    SDL_Surface* wide = create_surface(packed->w, packed->h, 8, 0, 0, 0, 0);
    if (wide) {
        // The colours keep their indexes, so the pixel values copied below need no translation.
        if (const SDL_Palette* p = SDL_GetSurfacePalette(packed))
            SDL_SetPaletteColors(SDL_GetSurfacePalette(wide), p->colors, 0, p->ncolors);
        for (int y = 0; y < packed->h; ++y) {
            // Each surface steps by its own pitch, as rows may be padded and the two widths in
            // bytes differ.
            const auto* from = static_cast<const Uint8*>(packed->pixels) + y * packed->pitch;
            auto* to = static_cast<Uint8*>(wide->pixels) + y * wide->pitch;
            for (int x = 0; x < packed->w; ++x) {
                const int at = x * bits % 8;
                // at is how many bits into its byte the pixel starts. With 4 bits and the high
                // ones first, the byte 0xA7 holding pixels 2 and 3 gives at 0, shift 4 and value
                // 10 for x = 2, then at 4, shift 0 and value 7 for x = 3.
                const int shift = high_first ? 8 - bits - at : at;
                to[x] = Uint8(from[x * bits / 8] >> shift & ((1 << bits) - 1));
            }
        }
    }
    // Freed whether or not wide was made; if it was not, the result is null.
    SDL_DestroySurface(packed);
    return wide;
}

// ---- Threads -------------------------------------------------------------------

SDL_Thread* start_thread(int (*body)(void*), void* data) { return SDL_CreateThread(body, "jfont test", data); }

void wait_thread(SDL_Thread* thread) { SDL_WaitThread(thread, nullptr); }

// ---- Renderers -------------------------------------------------------------------

void flush(SDL_Renderer* r) { SDL_FlushRenderer(r); }

void destroy_renderer(SDL_Renderer* r) { SDL_DestroyRenderer(r); }

SDL_Surface* to_argb(SDL_Surface* s) { return SDL_ConvertSurface(s, SDL_PIXELFORMAT_ARGB8888); }

// ---- A GPU renderer ----------------------------------------------------------------

SDL_Renderer* open_gl_renderer(int w, int h, const char* driver, std::string* why)
{
    // Set before the subsystem starts, which is when SDL chooses the video driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, "x11", SDL_HINT_OVERRIDE);
    if (!SDL_InitSubSystem(SDL_INIT_VIDEO)) {
        *why = std::string("no video on x11: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("jfont test", w, h, SDL_WINDOW_OPENGL);
    // SDL3 makes the named driver's renderer or fails, so no check of the name has to follow.
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, driver) : nullptr;
    // The reason is saved first, then the window and the subsystem are given up in reverse order
    // of their making.
    if (!r) {
        *why = std::string("no ") + driver + " renderer: " + SDL_GetError();
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return r;
}

void close_gl_renderer(SDL_Renderer* r)
{
    // Asked for before the renderer goes, as nothing else holds the window.
    SDL_Window* window = SDL_GetRenderWindow(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool set_target(SDL_Renderer* r, SDL_Texture* target) { return SDL_SetRenderTarget(r, target); }

SDL_Texture* create_target(SDL_Renderer* r, int w, int h)
{
    return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
}

void destroy_texture(SDL_Texture* t) { SDL_DestroyTexture(t); }

void clear(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue)
{
    SDL_SetRenderDrawColor(r, red, green, blue, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(r);
}

void set_scale(SDL_Renderer* r, float x, float y) { SDL_SetRenderScale(r, x, y); }

void set_viewport(SDL_Renderer* r, const SDL_Rect* viewport) { SDL_SetRenderViewport(r, viewport); }

void set_clip(SDL_Renderer* r, const SDL_Rect* clip) { SDL_SetRenderClipRect(r, clip); }

SDL_Surface* read_pixels(SDL_Renderer* r, int w, int h)
{
    // Puts the renderer back to plain pixels for the read and leaves it so; later drawing must set
    // its own scale, viewport and clip.
    SDL_SetRenderScale(r, 1, 1);
    SDL_SetRenderViewport(r, nullptr);
    SDL_SetRenderClipRect(r, nullptr);
    const SDL_Rect all{0, 0, w, h};
    SDL_Surface* read = SDL_RenderReadPixels(r, &all);
    // SDL3 returns a new surface in a format of its own choice. Converting it gives tests the same
    // layout as the SDL2 port's masks, and the first surface is then freed; destroying a null one
    // does nothing.
    SDL_Surface* s = read ? SDL_ConvertSurface(read, SDL_PIXELFORMAT_XRGB8888) : nullptr;
    SDL_DestroySurface(read);
    return s;
}

} // namespace test
