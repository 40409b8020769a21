// The calls that differ between SDL versions, on SDL3: pixel formats are
// enums with their details apart, palettes hang on the surface, calls give
// bool, streams are SDL_IOStream, copies take float rectangles, and a
// renderer tells, through its properties, when it is destroyed.
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace {

SDL_IOStream* io(jfont_stream* s) { return reinterpret_cast<SDL_IOStream*>(s); }
jfont_stream* stream(SDL_IOStream* s) { return reinterpret_cast<jfont_stream*>(s); }

SDL_Rect rect(const jfont_rect& r) { return {r.x, r.y, r.w, r.h}; }

SDL_FRect frect(const jfont_rect& r)
{
    return {float(r.x), float(r.y), float(r.w), float(r.h)};
}

// NOTE: SDL3 asks for surfaces it may change where it only reads them.
SDL_Surface* writable(const SDL_Surface* s) { return const_cast<SDL_Surface*>(s); }

const SDL_PixelFormatDetails* details(const SDL_Surface* s)
{
    return SDL_GetPixelFormatDetails(s->format);
}

// ---- A stream over an open file --------------------------------------------------

Sint64 file_size(void* file)
{
    auto* f = static_cast<std::FILE*>(file);
    const long at = std::ftell(f);
    if (at < 0 || std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(f);
    return std::fseek(f, at, SEEK_SET) == 0 ? end : -1;
}

Sint64 file_seek(void* file, Sint64 offset, SDL_IOWhence whence)
{
    auto* f = static_cast<std::FILE*>(file);
    const int from = whence == SDL_IO_SEEK_SET ? SEEK_SET : whence == SDL_IO_SEEK_CUR ? SEEK_CUR : SEEK_END;
    if (std::fseek(f, long(offset), from) != 0)
        return -1;
    return std::ftell(f);
}

std::size_t file_read(void* file, void* to, std::size_t size, SDL_IOStatus* status)
{
    auto* f = static_cast<std::FILE*>(file);
    const std::size_t got = std::fread(to, 1, size, f);
    if (got < size)
        *status = std::ferror(f) ? SDL_IO_STATUS_ERROR : SDL_IO_STATUS_EOF;
    return got;
}

bool file_close(void* file) { return std::fclose(static_cast<std::FILE*>(file)) == 0; }

// ---- Renderers that the library watches ----------------------------------------

constexpr const char* watch_name = "jfont.watch";

// What SDL's clean-up calls: always the same function, the renderer
// target's.
// NOTE: atomic, as every thread that draws through a renderer of its own
// sets it, and the thread that destroys one reads it.
std::atomic<void (*)(SDL_Renderer*)> renderer_gone{nullptr};

void renderer_destroyed(void*, void* value)
{
    if (auto* gone = renderer_gone.load(std::memory_order_acquire))
        gone(static_cast<SDL_Renderer*>(value));
}

// SDL3 draws a copy as two triangles that meet on the diagonal from the top
// left to the bottom right corner.
constexpr std::array<int, 6> copy_order = {0, 1, 3, 0, 3, 2};

// The corners of the triangles of every copy of a list, of the four of each
// (top left 0, top right 1, bottom left 2, bottom right 3) in that order.
constexpr auto copy_corners = [] {
    std::array<std::uint16_t, 6 * jfont_geometry_copies> out{};
    for (int i = 0; i < jfont_geometry_copies; ++i)
        for (int k = 0; k < 6; ++k)
            out[std::size_t(6 * i + k)] = std::uint16_t(4 * i + copy_order[k]);
    return out;
}();
static_assert(4 * jfont_geometry_copies - 1 <= UINT16_MAX, "a list's corners fit 16-bit indices");

} // namespace

// ---- Memory -----------------------------------------------------------------

void* jfont_allocate(std::size_t size)
{
    void* p = SDL_malloc(size);
    if (!p)
        SDL_OutOfMemory();
    return p;
}

void jfont_release(void* p) { SDL_free(p); }

// ---- Surfaces ---------------------------------------------------------------

Uint8 jfont_fourth_byte(const SDL_Color& c) { return c.a; }

int jfont_bytes_per_pixel(const SDL_Surface* s) { return SDL_BYTESPERPIXEL(s->format); }

Uint32 jfont_alpha_mask(const SDL_Surface* s)
{
    const SDL_PixelFormatDetails* d = details(s);
    return d ? d->Amask : 0;
}

int jfont_palette(const SDL_Surface* s, SDL_Color* colours)
{
    const SDL_Palette* palette = SDL_GetSurfacePalette(writable(s));
    if (!palette)
        return 0;
    const int n = std::clamp(palette->ncolors, 0, 256);
    std::copy_n(palette->colors, n, colours);
    return n;
}

bool jfont_set_colours(SDL_Surface* s, const SDL_Color* colours, int n)
{
    // SDL3 notices the palette's change at the next blit and rebuilds the
    // colour map that blits from the surface use.
    SDL_Palette* palette = SDL_GetSurfacePalette(s);
    return palette && SDL_SetPaletteColors(palette, colours, 0, n);
}

Uint32 jfont_map_rgb(const SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b)
{
    return SDL_MapSurfaceRGB(writable(s), r, g, b);
}

void jfont_get_rgba(const SDL_Surface* s, Uint32 raw, Uint8* r, Uint8* g, Uint8* b, Uint8* a)
{
    SDL_GetRGBA(raw, details(s), SDL_GetSurfacePalette(writable(s)), r, g, b, a);
}

bool jfont_set_key(SDL_Surface* s, Uint32 key) { return SDL_SetSurfaceColorKey(s, true, key); }

bool jfont_get_key(const SDL_Surface* s, Uint32* key)
{
    return SDL_SurfaceHasColorKey(writable(s)) && SDL_GetSurfaceColorKey(writable(s), key);
}

bool jfont_lock(SDL_Surface* s) { return !SDL_MUSTLOCK(s) || SDL_LockSurface(s); }

void jfont_unlock(SDL_Surface* s)
{
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
}

jfont_rect jfont_clip_of(const SDL_Surface* s)
{
    SDL_Rect clip{0, 0, 0, 0};
    SDL_GetSurfaceClipRect(writable(s), &clip);
    return {clip.x, clip.y, clip.w, clip.h};
}

namespace {

// s, made in sheet's format, with a palette of its own holding sheet's
// colours, and sheet's key, blending and alpha; null (s freed) when SDL
// could not give it them.
SDL_Surface* like(const SDL_Surface* sheet, SDL_Surface* s)
{
    if (!s)
        return nullptr;
    SDL_Surface* from = writable(sheet);
    bool made = true;
    if (const SDL_Palette* palette = SDL_GetSurfacePalette(from)) {
        SDL_Palette* own = SDL_GetSurfacePalette(s);
        if (!own)
            own = SDL_CreateSurfacePalette(s);
        made = own && SDL_SetPaletteColors(own, palette->colors, 0, palette->ncolors);
    }
    if (Uint32 key; made && jfont_get_key(sheet, &key))
        made = jfont_set_key(s, key);
    SDL_BlendMode blend;
    Uint8 alpha;
    if (made && SDL_GetSurfaceBlendMode(from, &blend))
        made = SDL_SetSurfaceBlendMode(s, blend);
    if (made && SDL_GetSurfaceAlphaMod(from, &alpha))
        made = SDL_SetSurfaceAlphaMod(s, alpha);
    if (!made) {
        SDL_DestroySurface(s);
        return nullptr;
    }
    return s;
}

} // namespace

SDL_Surface* jfont_create_like(const SDL_Surface* sheet, int w, int h)
{
    return like(sheet, SDL_CreateSurface(w, h, sheet->format));
}

SDL_Surface* jfont_create_view(const SDL_Surface* sheet)
{
    return like(sheet, SDL_CreateSurfaceFrom(sheet->w, sheet->h, sheet->format, sheet->pixels, sheet->pitch));
}

SDL_Surface* jfont_create_palettised(int w, int h)
{
    SDL_Surface* s = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_INDEX8);
    if (s && !SDL_GetSurfacePalette(s) && !SDL_CreateSurfacePalette(s)) {
        SDL_DestroySurface(s);
        return nullptr;
    }
    return s;
}

SDL_Surface* jfont_create_argb(int w, int h) { return SDL_CreateSurface(w, h, SDL_PIXELFORMAT_ARGB8888); }

void jfont_free_surface(SDL_Surface* s) { SDL_DestroySurface(s); }

bool jfont_fill(SDL_Surface* s, const jfont_rect& r, Uint32 raw)
{
    const SDL_Rect area = rect(r);
    return SDL_FillSurfaceRect(s, &area, raw);
}

namespace {

constexpr const char* blitted_to = "jfont.blitted_to";

// NOTE: SDL3 tells the destination that a surface's blits were worked out
// for by the address of its palette and the palette's version, which a
// surface made after that one was freed may repeat: its blits would then
// take the old palette's indices. So before a blit onto a palettised
// destination, unless src's last blit went to that very surface (told by
// its properties, which no other surface shares), SDL is made to work the
// blit out anew.
void fresh_map(SDL_Surface* src, SDL_Surface* dst)
{
    if (!SDL_GetSurfacePalette(dst))
        return;
    const SDL_PropertiesID to = SDL_GetSurfaceProperties(dst);
    const SDL_PropertiesID from = SDL_GetSurfaceProperties(src);
    if (to && from && SDL_GetNumberProperty(from, blitted_to, 0) != Sint64{to}) {
        SDL_SetNumberProperty(from, blitted_to, to);
        SDL_SetSurfacePalette(src, SDL_GetSurfacePalette(src)); // which forgets the map
    }
}

} // namespace

void jfont_blit_cell(SDL_Surface* sheet, const jfont_rect& cell, SDL_Surface* dst, int to_x, int to_y)
{
    fresh_map(sheet, dst);
    const SDL_Rect from{cell.x, cell.y, cell.w, cell.h};
    const SDL_Rect to{to_x, to_y, cell.w, cell.h};
    SDL_BlitSurface(sheet, &from, dst, &to);
}

bool jfont_blit_clipped(SDL_Surface* src, const jfont_rect& from, SDL_Surface* dst, int to_x,
                        int to_y, bool checked)
{
    if (checked && (dst->flags & SDL_SURFACE_LOCKED))
        return false;
    fresh_map(src, dst);
    const SDL_Rect in = rect(from);
    const SDL_Rect to{to_x, to_y, from.w, from.h};
    SDL_BlitSurfaceUnchecked(src, &in, dst, &to);
    return true;
}

// ---- Writing into a surface's pixels ------------------------------------------

bool jfont_writable(SDL_Surface* dst, jfont_pixels& out)
{
    if (SDL_MUSTLOCK(dst) || !dst->pixels || SDL_GetSurfaceColorspace(dst) != SDL_COLORSPACE_SRGB)
        return false;
    const SDL_PixelFormat f = dst->format;
    const SDL_Palette* palette = SDL_GetSurfacePalette(dst);
    const SDL_PixelFormatDetails* d = details(dst);
    const bool format = SDL_BYTESPERPIXEL(f) == 1
        ? f == SDL_PIXELFORMAT_INDEX8 && palette
        : d && SDL_BYTESPERPIXEL(f) >= 2 && SDL_BYTESPERPIXEL(f) <= 4 &&
              !SDL_ISPIXELFORMAT_INDEXED(f) && !SDL_ISPIXELFORMAT_FOURCC(f) &&
              !SDL_ISPIXELFORMAT_10BIT(f) && !SDL_ISPIXELFORMAT_FLOAT(f) && d->Rbits <= 8 &&
              d->Gbits <= 8 && d->Bbits <= 8 && d->Abits <= 8;
    if (format)
        out = {static_cast<Uint8*>(dst->pixels), dst->pitch, SDL_BYTESPERPIXEL(f),
               palette ? palette->ncolors : 0, jfont_clip_of(dst)};
    return format;
}

bool jfont_unlocked(SDL_Surface* dst, SDL_Surface*) { return !(dst->flags & SDL_SURFACE_LOCKED); }

bool jfont_copies_plainly(const SDL_Surface* s)
{
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    return jfont_alpha_mask(s) == 0 && SDL_GetSurfaceColorspace(writable(s)) == SDL_COLORSPACE_SRGB &&
           SDL_GetSurfaceBlendMode(writable(s), &blend) && blend == SDL_BLENDMODE_NONE &&
           SDL_GetSurfaceColorMod(writable(s), &r, &g, &b) && r == 255 && g == 255 && b == 255 &&
           SDL_GetSurfaceAlphaMod(writable(s), &a) && a == 255;
}

SDL_Color jfont_palette_entry(const SDL_Surface* s, int i)
{
    return SDL_GetSurfacePalette(writable(s))->colors[i];
}

int jfont_palette_size(const SDL_Surface* s)
{
    const SDL_Palette* palette = SDL_GetSurfacePalette(writable(s));
    return palette ? palette->ncolors : 0;
}

Uint32 jfont_map_colour(const SDL_Surface* s, SDL_Color c)
{
    return SDL_MapSurfaceRGBA(writable(s), c.r, c.g, c.b, c.a);
}

// ---- Streams ------------------------------------------------------------------

jfont_stream* jfont_stream_from_file(std::FILE* file)
{
    SDL_IOStreamInterface calls;
    SDL_INIT_INTERFACE(&calls);
    calls.size = file_size;
    calls.seek = file_seek;
    calls.read = file_read;
    calls.close = file_close;
    SDL_IOStream* s = SDL_OpenIO(&calls, file);
    if (!s)
        std::fclose(file);
    return stream(s);
}

jfont_stream* jfont_stream_from_path(const char* path) { return stream(SDL_IOFromFile(path, "rb")); }

std::int64_t jfont_stream_seek(jfont_stream* s, std::int64_t offset, int whence)
{
    return SDL_SeekIO(io(s), offset, whence == SEEK_SET ? SDL_IO_SEEK_SET
                                   : whence == SEEK_CUR ? SDL_IO_SEEK_CUR
                                                        : SDL_IO_SEEK_END);
}

std::int64_t jfont_stream_read(jfont_stream* s, void* to, std::size_t size)
{
    const std::size_t got = SDL_ReadIO(io(s), to, size);
    return got == 0 && SDL_GetIOStatus(io(s)) == SDL_IO_STATUS_ERROR ? -1 : std::int64_t(got);
}

void jfont_stream_close(jfont_stream* s) { SDL_CloseIO(io(s)); }

// NOTE: SDL3 hands BMPs of fewer than 8 bits a pixel back as they are (1, 2
// or 4 bits); the library reads and draws sheets of 8 bits and more, as
// SDL 1.2 and SDL2 hand them back, so those are widened to 8, palette kept.
SDL_Surface* jfont_load_bmp(jfont_stream* s)
{
    SDL_Surface* sheet = s ? SDL_LoadBMP_IO(io(s), true) : nullptr;
    if (sheet && SDL_BITSPERPIXEL(sheet->format) < 8) {
        SDL_Palette* palette = SDL_GetSurfacePalette(sheet);
        SDL_Surface* wide = SDL_ConvertSurfaceAndColorspace(sheet, SDL_PIXELFORMAT_INDEX8, palette,
                                                            SDL_COLORSPACE_SRGB, 0);
        SDL_DestroySurface(sheet);
        sheet = wide;
    }
    return sheet;
}

// ---- Renderers ------------------------------------------------------------------

SDL_Texture* jfont_create_texture(SDL_Renderer* r, SDL_Surface* pixels)
{
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       pixels->w, pixels->h);
    if (t && !(SDL_UpdateTexture(t, nullptr, pixels->pixels, pixels->pitch) &&
               SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND) &&
               SDL_SetTextureScaleMode(t, SDL_SCALEMODE_NEAREST))) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

void jfont_destroy_texture(SDL_Texture* t) { SDL_DestroyTexture(t); }

bool jfont_colour_texture(SDL_Texture* t, SDL_Color c) { return SDL_SetTextureColorMod(t, c.r, c.g, c.b); }

jfont_rect jfont_render_viewport(SDL_Renderer* r)
{
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_GetRenderViewport(r, &viewport);
    return {0, 0, viewport.w, viewport.h};
}

bool jfont_render_clip(SDL_Renderer* r, jfont_rect* clip)
{
    SDL_Rect c{0, 0, 0, 0};
    if (!SDL_RenderClipEnabled(r) || !SDL_GetRenderClipRect(r, &c))
        return false;
    *clip = {c.x, c.y, c.w, c.h};
    return true;
}

void jfont_copy(SDL_Renderer* r, SDL_Texture* t, const jfont_rect& from, const jfont_rect& to)
{
    const SDL_FRect in = frect(from), out = frect(to);
    SDL_RenderTexture(r, t, &in, &out);
}

bool jfont_renders_geometry(SDL_Renderer* r)
{
    const char* name = SDL_GetRendererName(r);
    return name && std::strcmp(name, SDL_SOFTWARE_RENDERER) != 0;
}

bool jfont_texture_size(SDL_Texture* t, int* w, int* h)
{
    float fw = 0, fh = 0;
    if (!SDL_GetTextureSize(t, &fw, &fh))
        return false;
    *w = int(fw), *h = int(fh);
    return true;
}

bool jfont_draw_copies(SDL_Renderer* r, SDL_Texture* t, SDL_Color colour,
                       const jfont_vertex* vertices, int n)
{
    // One colour for every vertex, in the floats SDL3 takes: a stride of 0
    // reads the same one each time. c / 255 is what SDL3 makes of a
    // texture's colour modulation of c, for the copies' same pixels.
    const SDL_FColor c{colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f};
    constexpr int stride = sizeof(jfont_vertex);
    return SDL_RenderGeometryRaw(r, t, &vertices->x, stride, &c, 0, &vertices->u, stride, 4 * n,
                                 copy_corners.data(), 6 * n, sizeof copy_corners[0]);
}

// The renderer's properties hold the watch, and SDL calls its clean-up when
// it destroys the renderer: the library then forgets the renderer's
// textures, which SDL destroys with it.
void jfont_watch_renderer(SDL_Renderer* r, void (*gone)(SDL_Renderer*))
{
    renderer_gone.store(gone, std::memory_order_release);
    const SDL_PropertiesID props = SDL_GetRendererProperties(r);
    if (props && !SDL_HasProperty(props, watch_name))
        SDL_SetPointerPropertyWithCleanup(props, watch_name, r, renderer_destroyed, nullptr);
}
