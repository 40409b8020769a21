// Drawing a call's placed glyphs through a renderer (SDL2, SDL3): each one
// copy of its cell from a texture of its sheet, n times as large at scale n,
// and its effect one copy more from a texture of the effect's masks, in the
// same passes as on surfaces.
#pragma once

#include "layout/layout.h"
#include "state.h"
#include "text/markup.h"

#include <span>

// Draws the glyphs through r, which must not be null, with the state's
// sheets and settings, each in its ink of inks (the call's markup), making
// the textures that r lacks.
void jfont_draw_through_renderer(SDL_Renderer* r, std::span<const jfont_placed> glyphs,
                                 jfont_state& state, const jfont_inks& inks);

// Destroys the textures that the sheets hold on r.
void jfont_release_renderer(jfont_state& state, SDL_Renderer* r);

// The textures that the sheets hold on r (on every renderer for null): for the tests.
int jfont_render_textures(SDL_Renderer* r);
