// The few SDL calls of the tests that differ between SDL versions, behind
// one interface as in the library: port_sdl1.cpp implements it for SDL 1.2,
// port_sdl2.cpp for SDL2, port_sdl3.cpp for SDL3, and CMake builds the one
// for the SDL it builds against. Nothing else in the tests that every SDL
// runs names a call that only one SDL has, or reads a surface's format or
// palette itself.
#pragma once

#include "jfont.h" // and through it the header of the SDL that the library is built for

#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Renderer; // SDL2's and SDL3's; SDL 1.2 has none
struct SDL_Texture;
struct jfont_stream; // the library's name for SDL's stream

namespace test {

// Starts SDL's subsystems in flags; false, with SDL_GetError saying why, when it fails.
bool init(Uint32 flags);

// A surface of w x h pixels of bits bits with the given channel masks, as
// SDL 1.2's and SDL2's SDL_CreateRGBSurface make it: 8 bits with a palette
// of 256 entries. Null when SDL cannot make it.
SDL_Surface* create_surface(int w, int h, int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a);

void free_surface(SDL_Surface* s);

// Fills area of s (all of it for null) with the raw value.
void fill_rect(SDL_Surface* s, const SDL_Rect* area, Uint32 raw);

// The raw value of s's format nearest to the colour, opaque or of alpha a.
Uint32 map_rgb(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b);
Uint32 map_rgba(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

// The colour of the raw value raw of s's format.
void get_rgb(SDL_Surface* s, Uint32 raw, Uint8* r, Uint8* g, Uint8* b);

// How s lays out its pixels: bits and bytes a pixel, and each channel's mask
// and shift (all 0 for a palettised surface).
struct Layout {
    int bits, bytes;
    Uint32 r_mask, g_mask, b_mask, a_mask;
    int r_shift, g_shift, b_shift, a_shift;
};
Layout layout_of(SDL_Surface* s);

// layout_of(s).bytes, cheaply: read for every pixel.
int bytes_per_pixel(const SDL_Surface* s);

// The palette of s, or null when it has none.
const SDL_Palette* palette_of(SDL_Surface* s);

// Sets n palette entries of surface from first on.
void set_colours(SDL_Surface* surface, const SDL_Color* colours, int first, int n);

// Makes the raw pixel value key of surface transparent in blits from it.
void set_key(SDL_Surface* surface, Uint32 key);

// Makes key surface's colour key, run-length encoded (SDL_RLEACCEL), so
// that its pixels are to be had only by locking it.
void set_rle_key(SDL_Surface* surface, Uint32 key);

// The raw pixel value that blits from surface leave out, or false when none.
bool key_of(const SDL_Surface* surface, Uint32* key);

// Sets s's clip rectangle, or clears it for null.
void set_clip(SDL_Surface* s, const SDL_Rect* clip);

// Locks s for reading and writing its pixels; false when SDL refuses.
bool lock(SDL_Surface* s);

// Blits all of src to the top left of dst with SDL's own blitter.
void blit(SDL_Surface* src, SDL_Surface* dst);

// Saves s as a BMP file at path; false when SDL cannot.
bool save_bmp(SDL_Surface* s, const char* path);

// An 8-bit display of w x h pixels with a palette of 256 entries, as a game
// with a palette of its own draws on: SDL 1.2's video mode (which needs
// SDL_INIT_VIDEO), or on SDL2 and SDL3, which have none, a surface like it.
SDL_Surface* open_8_bit_display(int w, int h);

// Frees what open_8_bit_display made; SDL_Quit frees SDL 1.2's video mode.
void close_display(SDL_Surface* display);

// ---- Where SDL itself differs ---------------------------------------------------

// Whether SDL's blitter draws a colour-keyed 24-bit surface on an 8-bit one:
// SDL 1.2's and SDL2's leave every pixel as it was, SDL3's draws each as the
// nearest entry of the palette.
extern const bool blits_keyed_24_bits_to_8;

// Whether SDL's BMP loader reads a file whose last row lacks its padding:
// SDL 1.2's and SDL2's read it, SDL3's wants every row whole.
extern const bool loader_reads_an_unpadded_last_row;

// ---- Streams -----------------------------------------------------------------

// SDL's stream over the size bytes at data, standing at byte at.
jfont_stream* memory_stream(const void* data, std::size_t size, std::int64_t at = 0);

// Where s stands.
std::int64_t stream_at(jfont_stream* s);

// A BMP read by SDL's own loader from s, which it closes; null when SDL refuses it.
SDL_Surface* load_bmp(jfont_stream* s);

// The BMP file at path as SDL's loader reads it, with pixels of fewer than 8
// bits widened to one byte each (SDL3 keeps a 1-bit file's bits packed, the
// others widen them): a sheet for a test to read pixel by pixel. Null when
// SDL refuses it.
SDL_Surface* load_sheet(const char* path);

// ---- Threads -------------------------------------------------------------------

// A thread that SDL starts, running body(data); null, with SDL_GetError
// saying why, when it cannot. wait_thread waits for its end.
// NOTE: SDL frees what it keeps for a thread (its error message) as a
// thread of its own ends, and never for another: LeakSanitizer finds that.
SDL_Thread* start_thread(int (*body)(void*), void* data);
void wait_thread(SDL_Thread* thread);

// ---- Renderers (SDL2 and SDL3) ---------------------------------------------------

// Carries out what r has been asked to draw.
void flush(SDL_Renderer* r);

// Destroys r as a program of this SDL does: on SDL3 with SDL_DestroyRenderer
// alone, which tells the library through the renderer's properties; on SDL2
// after sdl_jfont_render_release, which SDL2 needs.
void destroy_renderer(SDL_Renderer* r);

// A copy of s in 32-bit ARGB.
SDL_Surface* to_argb(SDL_Surface* s);

// ---- A GPU renderer (SDL2 and SDL3) ----------------------------------------------

// A shown w x h window on the X server that DISPLAY names, and SDL's
// renderer of that name on it ("opengl" or "opengles2"), SDL's video started
// on its x11 driver whatever SDL_VIDEODRIVER says; null, with why saying
// why, when either cannot be made.
SDL_Renderer* open_gl_renderer(int w, int h, const char* driver, std::string* why);

// Destroys r and its window, the library's textures on r first, and stops
// SDL's video.
void close_gl_renderer(SDL_Renderer* r);

// What r draws on: a w x h ARGB8888 texture of r's, or null for its window.
// False when SDL cannot.
bool set_target(SDL_Renderer* r, SDL_Texture* target);
SDL_Texture* create_target(SDL_Renderer* r, int w, int h);
void destroy_texture(SDL_Texture* t);

// Fills all that r draws on with the colour, viewport and clip aside.
void clear(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue);

// r's scale, viewport and clip rectangle (null for none).
void set_scale(SDL_Renderer* r, float x, float y);
void set_viewport(SDL_Renderer* r, const SDL_Rect* viewport);
void set_clip(SDL_Renderer* r, const SDL_Rect* clip);

// The top-left w x h pixels of what r draws on, on a new XRGB8888 surface
// (masks 0xFF0000, 0xFF00, 0xFF), its viewport, clip and scale reset first;
// null when SDL cannot read them.
SDL_Surface* read_pixels(SDL_Renderer* r, int w, int h);

// Triangle lists that the library has drawn through SDL_RenderGeometryRaw
// since the count was last reset, where the test links with
// --wrap=SDL_RenderGeometryRaw and count_geometry_sdlN.cpp.
long geometry_calls();
void reset_geometry_calls();

// ---- Blits counted (where the test links with the blit wrap) -------------------

// Blits that the library has made through SDL since the count was last reset:
// count_blits.cpp (SDL 1.2, SDL2) or count_blits_sdl3.cpp wraps SDL's blits for it.
long blits();
void reset_blits();

} // namespace test
