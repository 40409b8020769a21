// The renderer target's copies, one at a time or in batches of triangles
// (copies.h).
#include "targets/copies.h"

namespace {

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

} // namespace

void jfont_batch_copy(jfont_copies& out, SDL_Texture* t, SDL_Color colour, const jfont_rect& from,
                      const jfont_rect& to)
{
    if (out.count == jfont_geometry_copies ||
        (out.count > 0 && (t != out.texture || !same(colour, out.colour))))
        jfont_flush_copies(out);
    if (t != out.texture) {
        int w = 0, h = 0;
        if (!jfont_texture_size(t, &w, &h) || w <= 0 || h <= 0) {
            out.texture = nullptr;
            return;
        }
        out.texture = t, out.w = float(w), out.h = float(h);
    }
    out.colour = colour;
    // NOTE: u and v as SDL's copies work them out, so that both sample the
    // same texels: the texel's edge over the texture's size.
    const float left = float(from.x) / out.w, right = float(from.x + from.w) / out.w;
    const float top = float(from.y) / out.h, bottom = float(from.y + from.h) / out.h;
    const float x0 = float(to.x), x1 = float(to.x + to.w);
    const float y0 = float(to.y), y1 = float(to.y + to.h);
    jfont_vertex* v = &out.vertices[std::size_t(4 * out.count++)];
    v[0] = {x0, y0, left, top};
    v[1] = {x1, y0, right, top};
    v[2] = {x0, y1, left, bottom};
    v[3] = {x1, y1, right, bottom};
}

void jfont_flush_copies(jfont_copies& out)
{
    if (out.count > 0 && out.texture &&
        !jfont_draw_copies(out.renderer, out.texture, out.colour, out.vertices.data(), out.count))
        out.failed = true;
    out.count = 0;
}
