// The textures that the renderer path draws from: for each renderer, and
// each sheet, the sheet's cells made into textures once, when that renderer
// first needs them, and destroyed when the sheet is freed or loaded again,
// with sdl_jfont_quit, or with sdl_jfont_render_release.
#pragma once

#include "cell_pixels.h"
#include "glyph.h"

#include <SDL.h>

enum class jfont_texture_kind : unsigned char {
    own_colours, // the sheet's pixels in their own colours, the transparent ones clear
    white_ink,   // every pixel that is not transparent in white, for colour modulation
    outline,     // each cell's outline mask, in white, in cells of 10 x 10
    shadow,      // each cell's shadow mask, in white, in cells of 8 x 8
};

struct jfont_renderer_textures; // one renderer's (render_textures.cpp's own)

// The textures of renderer r, which takes a slot of its own now if it has
// none. NOTE: the library keeps the textures of 8 renderers; a ninth takes
// the slot of the one drawn on longest ago, whose textures go.
jfont_renderer_textures& jfont_textures_of(SDL_Renderer* r);

// The texture of kind of sheet id on the renderer of textures, made now if
// it is not there yet; null when the sheet is not loaded or SDL cannot make
// the texture (which is not tried again until the sheet changes).
SDL_Texture* jfont_texture(jfont_renderer_textures& textures, jfont_sheet_id id,
                           jfont_texture_kind kind);

// Where the effect mask of kind (outline or shadow) of the glyph's cell lies
// in that kind's texture, and the part of it that shows (w 0 for none), as
// cell_pixels.h makes masks; once the texture has been made.
struct jfont_mask_cell {
    int x, y;          // the mask's corner in the texture
    jfont_mask_box box; // what shows, in pixels from that corner
};
jfont_mask_cell jfont_mask_of(jfont_sheet_id id, jfont_texture_kind kind, const jfont_glyph& g);

// Destroys the textures that the library holds on r.
void jfont_release_textures(SDL_Renderer* r);

// The textures that the library holds on renderer r (on every renderer when
// r is null), each counted once: for the tests.
int jfont_render_textures(SDL_Renderer* r);
