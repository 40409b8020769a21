// The new API's call through a renderer (SDL2, SDL3), and letting go of a
// renderer: the renderer target of the one body (call.h).
#include "api/call.h"
#include "targets/renderer.h"

namespace {

bool draw_through_renderer(void* on, jfont_run& run, sdl_jfont_font& font)
{
    if (jfont_draw_through_renderer(static_cast<SDL_Renderer*>(on), run, font.source, font.textures))
        return true;
    char reason[256];
    SDL_strlcpy(reason, SDL_GetError(), sizeof reason);
    SDL_SetError("a texture of the font was refused: %s", reason);
    return false;
}

} // namespace

jfont_target jfont_renderer_target(SDL_Renderer* r) { return {draw_through_renderer, r}; }

extern "C" {

int sdl_jfont_render(SDL_Renderer* r, sdl_jfont_font* font, const sdl_jfont_style* style,
                     const sdl_jfont_box* box, const char* text, sdl_jfont_extent* extent)
{
    if (!r) {
        SDL_SetError("no renderer to draw through");
        return -1;
    }
    return jfont_call_text(jfont_renderer_target(r), font, style, box, text, extent);
}

void sdl_jfont_render_release(SDL_Renderer* r) { jfont_release_renderer(r); }

} // extern "C"
