// The tests' SDL calls that differ between SDL versions, on SDL2.
#include "port.h"

#include <string>

namespace test {

// Carries the tests' requests out on SDL2: surfaces, streams and threads mostly by one call each,
// and renderers with their textures, state and read-back. The renderer that open_gl_renderer
// returns stands for three things, itself, its window and a hold on the video subsystem, and
// close_gl_renderer gives back all three. A renderer without a window of its own to close goes to
// destroy_renderer instead.
bool init(Uint32 flags) { return SDL_Init(flags) == 0; }

SDL_Surface* create_surface(int w, int h, int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    return SDL_CreateRGBSurface(0, w, h, bits, r, g, b, a);
}

void free_surface(SDL_Surface* s) { SDL_FreeSurface(s); }

void fill_rect(SDL_Surface* s, const SDL_Rect* area, Uint32 raw) { SDL_FillRect(s, area, raw); }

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
    // Filled by position, so this order must be that of Layout's fields.
    return {f->BitsPerPixel, f->BytesPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask,
            f->Rshift,       f->Gshift,        f->Bshift, f->Ashift};
}

int bytes_per_pixel(const SDL_Surface* s) { return s->format->BytesPerPixel; }

const SDL_Palette* palette_of(SDL_Surface* s) { return s->format->palette; }

void set_colours(SDL_Surface* surface, const SDL_Color* colours, int first, int n)
{
    // Needs a palettised surface: the format of a true-colour one has a null palette.
    SDL_SetPaletteColors(surface->format->palette, colours, first, n);
}

void set_key(SDL_Surface* surface, Uint32 key) { SDL_SetColorKey(surface, SDL_TRUE, key); }

void set_rle_key(SDL_Surface* surface, Uint32 key)
{
    // SDL2 keeps the key and RLE apart, so a keyed RLE surface takes two calls.
    SDL_SetColorKey(surface, SDL_TRUE, key);
    SDL_SetSurfaceRLE(surface, 1);
}

bool key_of(const SDL_Surface* surface, Uint32* key)
{
    *key = 0;
    // SDL_GetColorKey fails on a surface without a key and leaves *key alone, which is why it is
    // zeroed first.
    return SDL_GetColorKey(const_cast<SDL_Surface*>(surface), key) == 0;
}

void set_clip(SDL_Surface* s, const SDL_Rect* clip) { SDL_SetClipRect(s, clip); }

bool lock(SDL_Surface* s) { return SDL_LockSurface(s) == 0; }

void blit(SDL_Surface* src, SDL_Surface* dst) { SDL_BlitSurface(src, nullptr, dst, nullptr); }

bool save_bmp(SDL_Surface* s, const char* path) { return SDL_SaveBMP(s, path) == 0; }

// No window is opened: the display is an ordinary 8-bit surface that belongs to the caller, so
// close_display does free it.
SDL_Surface* open_8_bit_display(int w, int h) { return create_surface(w, h, 8, 0, 0, 0, 0); }

void close_display(SDL_Surface* display) { SDL_FreeSurface(display); }

const bool blits_keyed_24_bits_to_8 = false;
const bool loader_reads_an_unpadded_last_row = true;

// ---- Streams -----------------------------------------------------------------

jfont_stream* memory_stream(const void* data, std::size_t size, std::int64_t at)
{
    SDL_RWops* s = SDL_RWFromConstMem(data, int(size));
    if (s)
        SDL_RWseek(s, at, RW_SEEK_SET);
    return reinterpret_cast<jfont_stream*>(s);
}

std::int64_t stream_at(jfont_stream* s) { return SDL_RWtell(reinterpret_cast<SDL_RWops*>(s)); }

SDL_Surface* load_bmp(jfont_stream* s) { return SDL_LoadBMP_RW(reinterpret_cast<SDL_RWops*>(s), 1); }

SDL_Surface* load_sheet(const char* path) { return SDL_LoadBMP(path); }

// ---- Threads -------------------------------------------------------------------

SDL_Thread* start_thread(int (*body)(void*), void* data) { return SDL_CreateThread(body, "jfont test", data); }

void wait_thread(SDL_Thread* thread) { SDL_WaitThread(thread, nullptr); }

// ---- Renderers -------------------------------------------------------------------

void flush(SDL_Renderer* r) { SDL_RenderFlush(r); }

void destroy_renderer(SDL_Renderer* r)
{
    // Must come while r still exists, since the call is handed the renderer itself.
    sdl_jfont_render_release(r);
    SDL_DestroyRenderer(r);
}

SDL_Surface* to_argb(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0); }

// ---- A GPU renderer ----------------------------------------------------------------

SDL_Renderer* open_gl_renderer(int w, int h, const char* driver, std::string* why)
{
    // Both hints override the environment's settings. The video driver is chosen while the
    // subsystem starts, so its hint must be set before SDL_InitSubSystem.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *why = std::string("no video on x11: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("jfont test", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, w, h, SDL_WINDOW_OPENGL);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info;
    // The driver hint is only a preference: SDL2 falls back to another renderer when the named one
    // cannot be made. Asked for "opengl" and given "software", say, this drops the renderer and
    // reports failure, so that a test never runs on the wrong driver.
    if (r && (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name) != driver)) {
        SDL_DestroyRenderer(r);
        r = nullptr;
        // Set after the destroy call, so that *why below gets this text and not an older error.
        SDL_SetError("SDL made another renderer");
    }
    // *why is composed before the clean-up, whose calls could replace SDL's error text.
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
    // Only the renderer knows its window, so the window is fetched before the renderer is
    // destroyed.
    SDL_Window* window = SDL_RenderGetWindow(r);
    sdl_jfont_render_release(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    // Balances the SDL_InitSubSystem of open_gl_renderer; SDL counts these calls.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool set_target(SDL_Renderer* r, SDL_Texture* target)
{
    // A null target goes back to drawing on the window.
    return SDL_SetRenderTarget(r, target) == 0;
}

SDL_Texture* create_target(SDL_Renderer* r, int w, int h)
{
    return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
}

void destroy_texture(SDL_Texture* t) { SDL_DestroyTexture(t); }

void clear(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue)
{
    // Clears the whole target, whatever the viewport and clip, and leaves the draw colour changed.
    SDL_SetRenderDrawColor(r, red, green, blue, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(r);
}

void set_scale(SDL_Renderer* r, float x, float y) { SDL_RenderSetScale(r, x, y); }

void set_viewport(SDL_Renderer* r, const SDL_Rect* viewport) { SDL_RenderSetViewport(r, viewport); }

void set_clip(SDL_Renderer* r, const SDL_Rect* clip) { SDL_RenderSetClipRect(r, clip); }

SDL_Surface* read_pixels(SDL_Renderer* r, int w, int h)
{
    // Scale, viewport and clip are reset so that the rectangle below counts in plain pixels from
    // the target's top-left corner. They are not put back: a test that draws on must set them
    // again.
    SDL_RenderSetScale(r, 1, 1);
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const SDL_Rect all{0, 0, w, h};
    // SDL converts to the format passed here, so red is in bits 16 to 23 whatever the renderer
    // uses. A failed read gives null, not a blank surface.
    if (s && SDL_RenderReadPixels(r, &all, s->format->format, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s;
}

} // namespace test
