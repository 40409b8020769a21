// Where the renderer target's copies go: straight to SDL one at a time, or,
// on a GPU renderer, into a batch of triangles from one texture in one
// colour, drawn as one SDL_RenderGeometryRaw when the texture or the colour
// changes, when the batch is full, and at the end of each pass. A batch is
// the very rectangles the copies would be, so it draws the same texels at
// the same places.
#pragma once

#include "platform/platform.h"

#include <array>
#include <cstdint>

struct jfont_copies {
    SDL_Renderer* renderer = nullptr;
    bool batched = false; // triangles, or one copy at a time
    bool failed = false; // SDL could not draw a batch
    SDL_Texture* texture = nullptr; // the batch's, and its colour
    SDL_Color colour{};
    float w = 1, h = 1; // the texture's size, for u and v
    int count = 0;
    std::array<jfont_vertex, 4 * jfont_geometry_copies> vertices; // on the stack: 16 KiB
};

// Puts the copy in out's batch, drawing the batch first when it is full or
// of another texture or colour.
void jfont_batch_copy(jfont_copies& out, SDL_Texture* t, SDL_Color colour, const jfont_rect& from,
                      const jfont_rect& to);

// Copies from of t, modulated by colour, to the rectangle to.
inline void jfont_add_copy(jfont_copies& out, SDL_Texture* t, SDL_Color colour,
                           const jfont_rect& from, const jfont_rect& to)
{
    if (out.batched)
        jfont_batch_copy(out, t, colour, from, to);
    else
        jfont_copy(out.renderer, t, from, to); // t's modulation is colour already
}

// Draws what the batch holds.
void jfont_flush_copies(jfont_copies& out);
