// The SDL calls, fields and types that differ between SDL 1.2, SDL2 and
// SDL3, behind one interface: platform_sdl1.cpp, platform_sdl2.cpp and
// platform_sdl3.cpp each implement it, and CMake builds the one for the SDL
// it builds against. Nothing else in the library names what only some SDLs
// have; the renderer's calls are there for SDL2 and SDL3 alone.
#pragma once

#include "jfont.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct SDL_Renderer; // SDL 1.2 has none: declared so that the types below exist
struct SDL_Texture;

// A rectangle in pixels. SDL 1.2's SDL_Rect holds 16 bits, the others int.
struct jfont_rect {
    int x, y, w, h;
};

// ---- Memory -----------------------------------------------------------------

// Memory from SDL's allocator, where it has one: null, with SDL's error
// saying so, when there is none to be had. Freed with jfont_release.
// NOTE: C names, so that a test's link can wrap them to refuse memory.
extern "C" void* jfont_allocate(std::size_t size);
extern "C" void jfont_release(void* p);

// ---- Surfaces ---------------------------------------------------------------

// An SDL_Color's fourth byte: its alpha (SDL 1.2 calls it unused).
Uint8 jfont_fourth_byte(const SDL_Color& c);

int jfont_bytes_per_pixel(const SDL_Surface* s);
Uint32 jfont_alpha_mask(const SDL_Surface* s);

// Stores s's palette in colours (room for 256) and gives its number of
// entries; 0 for a surface without one.
int jfont_palette(const SDL_Surface* s, SDL_Color* colours);

// Sets s's first n palette entries, so that blits from s use them; false
// when SDL could not.
bool jfont_set_colours(SDL_Surface* s, const SDL_Color* colours, int n);

// The raw value of (r, g, b) in s's format; the colour of a raw value.
Uint32 jfont_map_rgb(const SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b);
void jfont_get_rgba(const SDL_Surface* s, Uint32 raw, Uint8* r, Uint8* g, Uint8* b, Uint8* a);

// Makes the raw value key of s transparent in blits from it, without RLE.
bool jfont_set_key(SDL_Surface* s, Uint32 key);
// The raw value that blits from s leave out, or false when none.
bool jfont_get_key(const SDL_Surface* s, Uint32* key);

// Locks s for its pixels where SDL needs that; false when it cannot.
bool jfont_lock(SDL_Surface* s);
void jfont_unlock(SDL_Surface* s);

jfont_rect jfont_clip_of(const SDL_Surface* s);

// A w x h surface in sheet's pixel format, with its palette, colour key and
// alpha, so that a blit from it draws as one from sheet would; a w x h 8-bit
// palettised one; a w x h ARGB8888 one. Null when SDL cannot make it.
SDL_Surface* jfont_create_like(const SDL_Surface* sheet, int w, int h);
// A surface on sheet's own pixels, with a palette of its own holding
// sheet's colours, and sheet's key and alpha: a blit from it draws what one
// from sheet draws until its palette is changed. It must go before sheet
// does. Null when SDL cannot make it.
SDL_Surface* jfont_create_view(const SDL_Surface* sheet);
SDL_Surface* jfont_create_palettised(int w, int h);
SDL_Surface* jfont_create_argb(int w, int h);
void jfont_free_surface(SDL_Surface* s); // null is fine

bool jfont_fill(SDL_Surface* s, const jfont_rect& r, Uint32 raw);

// Blits the cell of sheet with its corner at (to_x, to_y) of dst, as
// SDL_BlitSurface does, which clips the cell to both surfaces. The
// positions must lie within 16 bits.
void jfont_blit_cell(SDL_Surface* sheet, const jfont_rect& cell, SDL_Surface* dst, int to_x, int to_y);

// Blits from, which lies wholly inside src, to (to_x, to_y) of dst, wholly
// inside dst's clip rectangle: SDL's blit without its clipping. With
// checked, it first asks what SDL's blit asks, whether dst is locked, and
// blits nothing and gives false when it is.
bool jfont_blit_clipped(SDL_Surface* src, const jfont_rect& from, SDL_Surface* dst, int to_x,
                        int to_y, bool checked);

// ---- Writing into a surface's pixels ------------------------------------------

// A surface's pixels, for the library to write them itself.
struct jfont_pixels {
    Uint8* pixels;
    int pitch;
    int bytes;   // a pixel's
    int colours; // its palette's entries; 0 for none
    jfont_rect clip;
};

// Whether the library may write dst's pixels itself where a blit would,
// and if so they in out: a software surface of 8 bits with a palette, or
// of 16, 24 or 32 bits of at most 8 bits a channel, not RLE-encoded and
// needing no lock.
bool jfont_writable(SDL_Surface* dst, jfont_pixels& out);

// Whether dst is not held locked by its caller, whom SDL's blit refuses
// (drawing then stays the blit's). probe is a surface that may be blitted
// from, for the SDL that can tell only by blitting.
bool jfont_unlocked(SDL_Surface* dst, SDL_Surface* probe);

// Whether blits from s copy its pixels as they are, the key left out: no
// alpha channel, no blending, no colour or alpha modulation.
bool jfont_copies_plainly(const SDL_Surface* s);

// Entry i of s's palette (i below its size) as SDL's blits read it, and the
// palette's size; 0 for a surface without one.
SDL_Color jfont_palette_entry(const SDL_Surface* s, int i);
int jfont_palette_size(const SDL_Surface* s);

// The raw value of the colour c, with its alpha, in s's format; for a
// palette the entry nearest to it: as SDL maps the colours of a blit.
Uint32 jfont_map_colour(const SDL_Surface* s, SDL_Color c);

// ---- Streams ------------------------------------------------------------------

struct jfont_stream; // SDL's stream (SDL_RWops, SDL_IOStream)

// A stream that reads the open file and closes it when the stream is closed;
// null (the file closed) when SDL cannot make one.
jfont_stream* jfont_stream_from_file(std::FILE* file);
// A stream that reads the file at path, opened by SDL; null when it cannot.
jfont_stream* jfont_stream_from_path(const char* path);

// whence: SEEK_SET, SEEK_CUR or SEEK_END; gives the new position, or < 0.
std::int64_t jfont_stream_seek(jfont_stream* s, std::int64_t offset, int whence);
// Reads up to size bytes; gives how many were read, or < 0.
std::int64_t jfont_stream_read(jfont_stream* s, void* to, std::size_t size);
void jfont_stream_close(jfont_stream* s);

// The BMP that the stream holds from where it stands, as SDL's loader reads
// it; the stream is closed either way, and null gives null.
SDL_Surface* jfont_load_bmp(jfont_stream* s);

// ---- Renderers (SDL2 and SDL3) ------------------------------------------------

// A static, blended, nearest-neighbour texture on r of the ARGB8888 surface
// pixels; null when SDL cannot make it.
SDL_Texture* jfont_create_texture(SDL_Renderer* r, SDL_Surface* pixels);
void jfont_destroy_texture(SDL_Texture* t);

// Modulates what t draws by the colour c; false when SDL could not.
bool jfont_colour_texture(SDL_Texture* t, SDL_Color c);

// r's viewport, in its own coordinates (at 0, 0); and its clip rectangle,
// or false when none is set.
jfont_rect jfont_render_viewport(SDL_Renderer* r);
bool jfont_render_clip(SDL_Renderer* r, jfont_rect* clip);

// Copies from of t to the rectangle to of r.
void jfont_copy(SDL_Renderer* r, SDL_Texture* t, const jfont_rect& from, const jfont_rect& to);

// Whether r draws a call's copies from one texture faster as one list of
// triangles: a GPU renderer does, where this SDL has SDL_RenderGeometry
// (SDL2 from 2.0.18); SDL's software renderer does not, as it draws
// triangles on a slower path than copies.
bool jfont_renders_geometry(SDL_Renderer* r);

// A corner of a triangle: where it lies in r's coordinates, and where it
// samples its texture, from 0 to 1 across and down as SDL takes it.
struct jfont_vertex {
    float x, y, u, v;
};

// t's size in texels; false when SDL cannot tell.
bool jfont_texture_size(SDL_Texture* t, int* w, int* h);

// The copies that one list of triangles holds at most.
inline constexpr int jfont_geometry_copies = 256;

// Draws n copies (at most jfont_geometry_copies) from t through r as one
// list of triangles, in one SDL_RenderGeometryRaw, every vertex modulated by
// colour: each copy the four corners of vertices from 4 * i on, top left,
// top right, bottom left, bottom right. False when SDL could not.
// NOTE: each copy is cut into two triangles as this SDL cuts a copy of its
// own, so that a pixel whose centre lies on the diagonal, as under a
// renderer's scale of 1.5, takes the same texel from either.
bool jfont_draw_copies(SDL_Renderer* r, SDL_Texture* t, SDL_Color colour,
                       const jfont_vertex* vertices, int n);

// Has gone(r) called when SDL destroys r, where SDL can tell (SDL3, from the
// renderer's properties); nothing where it cannot (SDL2). The textures made
// on r are SDL's to destroy then. Once for each renderer is enough: gone is
// the same function each time.
void jfont_watch_renderer(SDL_Renderer* r, void (*gone)(SDL_Renderer* r));
