// Every list of triangles that the library draws, counted on SDL2: a test
// that links this file links with --wrap=SDL_RenderGeometryRaw, so that the
// library's calls of it come here first.
#include "port.h"

extern "C" int __real_SDL_RenderGeometryRaw(SDL_Renderer*, SDL_Texture*, const float*, int,
                                            const SDL_Color*, int, const float*, int, int,
                                            const void*, int, int);

namespace {

long drawn = 0;

} // namespace

extern "C" int __wrap_SDL_RenderGeometryRaw(SDL_Renderer* r, SDL_Texture* t, const float* xy,
                                            int xy_stride, const SDL_Color* colour,
                                            int colour_stride, const float* uv, int uv_stride,
                                            int vertices, const void* indices, int count,
                                            int index_size)
{
    ++drawn;
    return __real_SDL_RenderGeometryRaw(r, t, xy, xy_stride, colour, colour_stride, uv, uv_stride,
                                        vertices, indices, count, index_size);
}

namespace test {

long geometry_calls() { return drawn; }
void reset_geometry_calls() { drawn = 0; }

} // namespace test
