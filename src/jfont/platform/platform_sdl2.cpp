// The calls that differ between SDL versions, on SDL2.
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A jfont_stream is the SDL_RWops itself under another pointer type, with no wrapper round it: rw
// and stream undo each other, and null stays null through both.
SDL_RWops* rw(jfont_stream* s) { return reinterpret_cast<SDL_RWops*>(s); }
jfont_stream* stream(SDL_RWops* s) { return reinterpret_cast<jfont_stream*>(s); }

SDL_Rect rect(const jfont_rect& r) { return {r.x, r.y, r.w, r.h}; }

// NOTE: SDL2 asks for surfaces it may change where it only reads them.
SDL_Surface* writable(const SDL_Surface* s) { return const_cast<SDL_Surface*>(s); }

// SDL2's OpenGL renderer draws a copy as a strip of triangles, whose second
// Mesa takes from the top right, bottom left and bottom right corners.
constexpr std::array<int, 6> copy_order = {0, 1, 2, 1, 2, 3};

// The corners of the triangles of every copy of a list, of the four of each
// (top left 0, top right 1, bottom left 2, bottom right 3) in that order.
constexpr auto copy_corners = [] {
    std::array<std::uint16_t, 6 * jfont_geometry_copies> out{};
    // Copy i owns vertices 4 * i to 4 * i + 3, so copy 1 gives the indices 4, 5, 6 and 5, 6, 7.
    for (int i = 0; i < jfont_geometry_copies; ++i)
        for (int k = 0; k < 6; ++k)
            out[std::size_t(6 * i + k)] = std::uint16_t(4 * i + copy_order[k]);
    return out;
}();
// The cast to 16 bits above would wrap without a word: 16384 copies, whose last corner is 65535,
// are the most that fit.
static_assert(4 * jfont_geometry_copies - 1 <= UINT16_MAX, "a list's corners fit 16-bit indices");

} // namespace

// ---- Memory -----------------------------------------------------------------

void* jfont_allocate(std::size_t size)
{
    // From SDL's allocator, which a program can replace, so the block must go back through
    // jfont_release and not std::free.
    void* p = SDL_malloc(size);
    if (!p)
        SDL_OutOfMemory();
    return p;
}

void jfont_release(void* p) { SDL_free(p); }

// ---- Surfaces ---------------------------------------------------------------

Uint8 jfont_fourth_byte(const SDL_Color& c) { return c.a; }

int jfont_bytes_per_pixel(const SDL_Surface* s) { return s->format->BytesPerPixel; }

Uint32 jfont_alpha_mask(const SDL_Surface* s) { return s->format->Amask; }

// Copies the palette out and returns how many entries it wrote, 0 for a surface without one. The
// caller's array needs room for 256, the most the clamp lets through.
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
    // SDL2 notices the palette's change at the next blit and rebuilds the
    // colour map that blits from the surface use.
    return s->format->palette && SDL_SetPaletteColors(s->format->palette, colours, 0, n) == 0;
}

Uint32 jfont_map_rgb(const SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b)
{
    return SDL_MapRGB(s->format, r, g, b);
}

void jfont_get_rgba(const SDL_Surface* s, Uint32 raw, Uint8* r, Uint8* g, Uint8* b, Uint8* a)
{
    SDL_GetRGBA(raw, s->format, r, g, b, a);
}

bool jfont_set_key(SDL_Surface* s, Uint32 key) { return SDL_SetColorKey(s, SDL_TRUE, key) == 0; }

// SDL gives an error for a surface without a key, so false is the plain answer "no key".
bool jfont_get_key(const SDL_Surface* s, Uint32* key)
{
    return SDL_GetColorKey(writable(s), key) == 0;
}

// A surface that needs no locking counts as locked. After true, call jfont_unlock, which makes the
// same test and so undoes just what was done here.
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

// s, made in sheet's format, with sheet's palette, key, blending and alpha;
// null (s freed) when SDL could not give it them.
SDL_Surface* like(const SDL_Surface* sheet, SDL_Surface* s)
{
    // Lets the callers pass SDL's create call straight in: a failed creation comes out as null.
    if (!s)
        return nullptr;
    const SDL_PixelFormat* f = sheet->format;
    // The colours are copied into the palette SDL gave s, so recolouring s later leaves the
    // sheet's palette alone.
    bool made = !f->palette ||
                SDL_SetPaletteColors(s->format->palette, f->palette->colors, 0, f->palette->ncolors) == 0;
    // The key is a raw pixel value, which means the same in s only because both surfaces share a
    // format.
    if (Uint32 key; made && jfont_get_key(sheet, &key))
        made = jfont_set_key(s, key);
    SDL_BlendMode blend;
    Uint8 alpha;
    // SDL2 sets new surfaces with an alpha channel to blend, so the sheet's mode has to be copied
    // even when it is SDL_BLENDMODE_NONE.
    if (made && SDL_GetSurfaceBlendMode(writable(sheet), &blend) == 0)
        made = SDL_SetSurfaceBlendMode(s, blend) == 0;
    if (made && SDL_GetSurfaceAlphaMod(writable(sheet), &alpha) == 0)
        made = SDL_SetSurfaceAlphaMod(s, alpha) == 0;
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
    return like(sheet, SDL_CreateRGBSurfaceWithFormat(0, w, h, f->BitsPerPixel, f->format));
}

// The view has a palette, key and blending of its own but shares the sheet's pixels: the sheet
// must outlive it, and freeing the view leaves the pixels in place.
SDL_Surface* jfont_create_view(const SDL_Surface* sheet)
{
    const SDL_PixelFormat* f = sheet->format;
    return like(sheet, SDL_CreateRGBSurfaceWithFormatFrom(sheet->pixels, sheet->w, sheet->h,
                                                          f->BitsPerPixel, sheet->pitch, f->format));
}

// SDL2 starts the palette out all white, so the colours must be set before the indices show as
// anything else.
SDL_Surface* jfont_create_palettised(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
}

// The format jfont_create_texture gives its textures, so these pixels can be uploaded as they are.
SDL_Surface* jfont_create_argb(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

void jfont_free_surface(SDL_Surface* s)
{
    if (s) // most of a store's rows are never made, and SDL need not hear of them
        SDL_FreeSurface(s);
}

bool jfont_fill(SDL_Surface* s, const jfont_rect& r, Uint32 raw)
{
    const SDL_Rect area = rect(r);
    return SDL_FillRect(s, &area, raw) == 0;
}

void jfont_blit_cell(SDL_Surface* sheet, const jfont_rect& cell, SDL_Surface* dst, int to_x, int to_y)
{
    // SDL_UpperBlit clips to both surfaces and writes the clipped area back into the target
    // rectangle, hence the local copies.
    SDL_Rect from = rect(cell);
    SDL_Rect to{to_x, to_y, cell.w, cell.h};
    SDL_UpperBlit(sheet, &from, dst, &to);
}

// SDL_LowerBlit does no clipping, so from must already lie within src, and its target within dst's
// clip. True means that the blit was handed to SDL.
bool jfont_blit_clipped(SDL_Surface* src, const jfont_rect& from, SDL_Surface* dst, int to_x,
                        int to_y, bool checked)
{
    // SDL_LowerBlit does not look for a lock as SDL_UpperBlit does, so it is tested here; with
    // checked false, the caller answers for it.
    if (checked && dst->locked)
        return false;
    SDL_Rect in = rect(from);
    SDL_Rect to{to_x, to_y, from.w, from.h};
    SDL_LowerBlit(src, &in, dst, &to);
    return true;
}

// ---- Writing into a surface's pixels ------------------------------------------

namespace {

// For an 8-bit channel, 0x00FF0000 >> 16 is 0xFF and passes; for a 10-bit one, 0x3FF00000 >> 20 is
// 0x3FF and fails. An absent channel's mask of 0 passes.
bool at_most_8_bits(Uint32 mask, int shift) { return (mask >> shift) <= 0xFF; }

} // namespace

// Decides whether pixels may be written directly, and fills out only when it returns true. The
// pointer and clip are those of this moment: a later change to dst's clip does not reach out.
bool jfont_writable(SDL_Surface* dst, jfont_pixels& out)
{
    if (SDL_MUSTLOCK(dst) || !dst->pixels)
        return false;
    const SDL_PixelFormat* f = dst->format;
    // One byte a pixel is not enough to go by: formats of 1 or 4 bits also report it, packing
    // several pixels into each byte, so the bit count is tested too.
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

// SDL2 keeps the lock count in the surface itself, so the probe surface goes unused.
bool jfont_unlocked(SDL_Surface* dst, SDL_Surface*) { return !dst->locked; }

// True when a blit from s would write its colours unmixed: no alpha channel, no blending, and
// colour and alpha modulation at 255. A colour key does not count against it. Each value is read
// only after the call that fills it has succeeded.
bool jfont_copies_plainly(const SDL_Surface* s)
{
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    return !s->format->Amask && SDL_GetSurfaceBlendMode(writable(s), &blend) == 0 &&
           blend == SDL_BLENDMODE_NONE && SDL_GetSurfaceColorMod(writable(s), &r, &g, &b) == 0 &&
           r == 255 && g == 255 && b == 255 && SDL_GetSurfaceAlphaMod(writable(s), &a) == 0 &&
           a == 255;
}

// Nothing is checked: s must have a palette, and i must be from 0 to jfont_palette_size(s) - 1.
SDL_Color jfont_palette_entry(const SDL_Surface* s, int i) { return s->format->palette->colors[i]; }

int jfont_palette_size(const SDL_Surface* s)
{
    return s->format->palette ? s->format->palette->ncolors : 0;
}

// With a palette, SDL searches for the nearest entry and gives its index. Otherwise each channel
// drops its loss bits and moves to its shift: in RGB565, (255, 128, 0) becomes 31 << 11 | 32 << 5
// | 0, or 0xFC00. The mask with Amask keeps alpha out of formats that have none.
Uint32 jfont_map_colour(const SDL_Surface* s, SDL_Color c)
{
    const SDL_PixelFormat* f = s->format;
    const Uint8 a = c.a;
    if (f->palette)
        return SDL_MapRGBA(f, c.r, c.g, c.b, a);
    // SDL_MapRGBA's own sum for a packed format, without the call.
    return Uint32(c.r >> f->Rloss) << f->Rshift | Uint32(c.g >> f->Gloss) << f->Gshift |
           Uint32(c.b >> f->Bloss) << f->Bshift | (Uint32(a >> f->Aloss) << f->Ashift & f->Amask);
}

// ---- Streams ------------------------------------------------------------------

jfont_stream* jfont_stream_from_file(std::FILE* file)
{
    // SDL_TRUE hands the file to the stream, which closes it when closed itself. As a failure
    // closes it too, the caller gives the file up either way.
    SDL_RWops* s = SDL_RWFromFP(file, SDL_TRUE);
    if (!s)
        std::fclose(file);
    return stream(s);
}

jfont_stream* jfont_stream_from_path(const char* path) { return stream(SDL_RWFromFile(path, "rb")); }

std::int64_t jfont_stream_seek(jfont_stream* s, std::int64_t offset, int whence)
{
    return SDL_RWseek(rw(s), offset, whence == SEEK_SET ? RW_SEEK_SET
                                     : whence == SEEK_CUR ? RW_SEEK_CUR
                                                          : RW_SEEK_END);
}

std::int64_t jfont_stream_read(jfont_stream* s, void* to, std::size_t size)
{
    // Elements of one byte make SDL's count a count of bytes, so a short read is reported exactly.
    // SDL2 gives 0 both at the end and on an error.
    return static_cast<std::int64_t>(SDL_RWread(rw(s), to, 1, size));
}

void jfont_stream_close(jfont_stream* s) { SDL_RWclose(rw(s)); }

// The 1 has SDL close the stream whether or not the load works, so s must not be used or closed
// afterwards.
SDL_Surface* jfont_load_bmp(jfont_stream* s) { return s ? SDL_LoadBMP_RW(rw(s), 1) : nullptr; }

// ---- Renderers ------------------------------------------------------------------

SDL_Texture* jfont_create_texture(SDL_Renderer* r, SDL_Surface* pixels)
{
    // The pixels are uploaded unconverted, so the surface must be ARGB8888 too, as
    // jfont_create_argb makes it. The texture holds its own copy of them.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       pixels->w, pixels->h);
    // A texture that misses any of these steps is destroyed, so the caller gets a complete one or
    // null.
    if (t && (SDL_UpdateTexture(t, nullptr, pixels->pixels, pixels->pitch) != 0 ||
              SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND) != 0 ||
              SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest) != 0)) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

void jfont_destroy_texture(SDL_Texture* t) { SDL_DestroyTexture(t); }

// The colour multiplies the texture's own and stays set until the next call. c.a is not applied
// here.
bool jfont_colour_texture(SDL_Texture* t, SDL_Color c)
{
    return SDL_SetTextureColorMod(t, c.r, c.g, c.b) == 0;
}

jfont_rect jfont_render_viewport(SDL_Renderer* r)
{
    SDL_Rect viewport;
    SDL_RenderGetViewport(r, &viewport);
    // Drawing coordinates count from the viewport's corner, so its position is dropped: a viewport
    // at (10, 20) of 300 by 200 gives {0, 0, 300, 200}.
    return {0, 0, viewport.w, viewport.h};
}

bool jfont_render_clip(SDL_Renderer* r, jfont_rect* clip)
{
    // With clipping off, SDL gives an empty rectangle, which would read as "draw nothing"; false
    // says instead that there is no clip, and leaves *clip as it was.
    if (!SDL_RenderIsClipEnabled(r))
        return false;
    SDL_Rect c;
    SDL_RenderGetClipRect(r, &c);
    *clip = {c.x, c.y, c.w, c.h};
    return true;
}

void jfont_copy(SDL_Renderer* r, SDL_Texture* t, const jfont_rect& from, const jfont_rect& to)
{
    const SDL_Rect in = rect(from), out = rect(to);
    SDL_RenderCopy(r, t, &in, &out);
}

bool jfont_renders_geometry(SDL_Renderer* r)
{
#if SDL_VERSION_ATLEAST(2, 0, 18)
    SDL_RendererInfo info;
    // SDL_RenderGeometryRaw came with 2.0.18. The software renderer is ruled out by its flag and
    // also by its name.
    return SDL_GetRendererInfo(r, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE) &&
           std::strcmp(info.name, "software") != 0;
#else
    (void)r;
    return false;
#endif
}

bool jfont_texture_size(SDL_Texture* t, int* w, int* h)
{
    return SDL_QueryTexture(t, nullptr, nullptr, w, h) == 0;
}

// Vertices come four to a copy, in the corner order of copy_corners, and n must not exceed
// jfont_geometry_copies, where that table ends. Two copies take 8 vertices and 12 indices.
bool jfont_draw_copies(SDL_Renderer* r, SDL_Texture* t, SDL_Color colour,
                       const jfont_vertex* vertices, int n)
{
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // One colour for every vertex: a stride of 0 reads the same one each time.
    constexpr int stride = sizeof(jfont_vertex);
    return SDL_RenderGeometryRaw(r, t, &vertices->x, stride, &colour, 0, &vertices->u, stride,
                                 4 * n, copy_corners.data(), 6 * n, sizeof copy_corners[0]) == 0;
#else
    (void)r, (void)t, (void)colour, (void)vertices, (void)n;
    return false;
#endif
}

// NOTE: SDL2 says nothing when a renderer goes: a program releases its
// textures with sdl_jfont_render_release before SDL_DestroyRenderer.
void jfont_watch_renderer(SDL_Renderer*, void (*)(SDL_Renderer*)) {}
