// Drawing through an SDL2 renderer, with the same layout as on surfaces (the
// one layout loop) and the same passes: every glyph is one SDL_RenderCopy of
// its cell, n times as large at scale n, from a texture of its sheet that the
// library makes on the renderer once (render_textures.h), and its effect one
// more, from a texture of the effect's masks, in a pass of all the effects
// before the glyphs, as on surfaces.
//
// Colour is the textures' colour modulation. A sheet in its own colours is
// drawn from a texture of those colours; a palettised sheet that
// sdl_jfont_color has coloured, from a texture of its glyphs in white, which
// modulation turns into exactly that colour (255 * c / 255 = c), as its
// palette does on surfaces; an effect, from its white masks modulated by the
// effect's colour.
#include "jfont.h"
#include "box_wrap.h"
#include "color.h"
#include "draw.h"
#include "format.h"
#include "render_textures.h"
#include "style.h"
#include "utf8_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// One pass of a call over its glyphs: their effects, or the glyphs
// themselves. The texture of each sheet and its colour are looked up at the
// first glyph of that sheet.
struct render_pass {
    SDL_Renderer* renderer;
    jfont_renderer_textures& textures;
    bool effects;
    std::array<SDL_Texture*, 2> texture{};
    std::array<bool, 2> looked_up{};

    jfont_texture_kind effect_kind() const
    {
        return jfont_effect == JFONT_EFFECT_OUTLINE ? jfont_texture_kind::outline
                                                    : jfont_texture_kind::shadow;
    }

    SDL_Texture* texture_of(jfont_sheet_id id)
    {
        if (looked_up[id])
            return texture[id];
        looked_up[id] = true;
        SDL_Color colour{255, 255, 255, SDL_ALPHA_OPAQUE};
        jfont_texture_kind kind = effect_kind();
        if (effects)
            colour = jfont_effect_colour;
        else
            kind = jfont_glyph_colour(id, &colour) ? jfont_texture_kind::white_ink
                                                   : jfont_texture_kind::own_colours;
        texture[id] = jfont_texture(textures, id, kind);
        if (texture[id])
            SDL_SetTextureColorMod(texture[id], colour.r, colour.g, colour.b);
        return texture[id];
    }

    // Copies the glyph whose top-left corner is at (x, y), or its effect.
    void copy(const jfont_glyph& g, std::int64_t x, std::int64_t y)
    {
        if (!jfont_in_reach(x, y))
            return;
        SDL_Texture* from_texture = texture_of(g.sheet);
        if (!from_texture)
            return;
        const int n = jfont_scale;
        SDL_Rect from, to;
        if (effects) {
            // The mask's corner lies a sheet pixel left of and above the
            // glyph's for an outline, right of and below it for a shadow.
            const jfont_texture_kind kind = effect_kind();
            const jfont_mask_cell mask = jfont_mask_of(g.sheet, kind, g);
            if (mask.box.w == 0)
                return;
            const int corner = kind == jfont_texture_kind::outline ? -1 : 1;
            from = {mask.x + mask.box.x, mask.y + mask.box.y, mask.box.w, mask.box.h};
            to = {static_cast<int>(x) + (corner + mask.box.x) * n,
                  static_cast<int>(y) + (corner + mask.box.y) * n, mask.box.w * n,
                  mask.box.h * n};
        } else {
            // Cut where the sheet ends, as a blit from it would be.
            const SDL_Surface* sheet = jfont_sheet_of(g.sheet);
            const int w = std::min(jfont_cell, sheet->w - g.x);
            const int h = std::min(jfont_cell, sheet->h - g.y);
            if (w <= 0 || h <= 0)
                return;
            from = {g.x, g.y, w, h};
            to = {static_cast<int>(x), static_cast<int>(y), w * n, h * n};
        }
        SDL_RenderCopy(renderer, from_texture, &from, &to);
    }
};

// Lays text out from (x, y) with policy and copies it to r: every glyph's
// effect, if one is set, then every glyph. Returns the number of lines.
template <typename Decoder, typename Policy>
int render(SDL_Renderer* r, std::int64_t x, std::int64_t y, Decoder text, const Policy& policy)
{
    jfont_renderer_textures& textures = jfont_textures_of(r);
    const int advance = jfont_advance();
    if (jfont_effect != JFONT_EFFECT_NONE) {
        render_pass effects{r, textures, true};
        jfont_lay_out(text, policy, x, y, advance,
                      [&effects](const jfont_glyph& g, std::int64_t pen_x, std::int64_t pen_y) {
                          effects.copy(g, pen_x, pen_y);
                      });
    }
    render_pass glyphs{r, textures, false};
    return jfont_lay_out(text, policy, x, y, advance,
                         [&glyphs](const jfont_glyph& g, std::int64_t pen_x, std::int64_t pen_y) {
                             glyphs.copy(g, pen_x, pen_y);
                         });
}

} // namespace

extern "C" {

void sdl_jfont_render_vprint(SDL_Renderer* r, int x, int y, const char* format, va_list args)
{
    sdl_jfont_render_vmprint(r, x, y, jfont_one_line.wrap, format, args);
}

void sdl_jfont_render_vmprint(SDL_Renderer* r, int x, int y, int wrap, const char* format,
                              va_list args)
{
    if (!r)
        return;
    jfont_buffer text;
    jfont_format(text, format, args);
    render(r, x, y, jfont_byte_decoder(text), jfont_count_wrap{wrap});
}

void sdl_jfont_render_vprint_utf8(SDL_Renderer* r, int x, int y, const char* format,
                                  va_list args)
{
    sdl_jfont_render_vmprint_utf8(r, x, y, jfont_one_line.wrap, format, args);
}

void sdl_jfont_render_vmprint_utf8(SDL_Renderer* r, int x, int y, int wrap, const char* format,
                                   va_list args)
{
    if (!r)
        return;
    jfont_buffer text;
    jfont_format_utf8(text, format, args);
    render(r, x, y, jfont_utf8_decoder(text), jfont_count_wrap{wrap});
}

int sdl_jfont_render_vbox_utf8(SDL_Renderer* r, const SDL_Rect* box, int align,
                               const char* format, va_list args)
{
    if (!box)
        return 0;
    jfont_buffer text;
    jfont_format_utf8(text, format, args);
    const int advance = jfont_advance();
    const auto policy = jfont_box_wrap::make(box->w, box->h, align, advance);
    const jfont_utf8_decoder decoder(text);
    return r ? render(r, box->x, box->y, decoder, policy)
             : jfont_measure(decoder, policy, advance, nullptr, nullptr);
}

void sdl_jfont_render_print(SDL_Renderer* r, int x, int y, const char* format, ...)
{
    // The variadic forms here follow one pattern: start args after the last named parameter, hand
    // it once to the va_list form, end it.
    va_list args;
    va_start(args, format);
    sdl_jfont_render_vprint(r, x, y, format, args);
    va_end(args);
}

void sdl_jfont_render_mprint(SDL_Renderer* r, int x, int y, int wrap, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_render_vmprint(r, x, y, wrap, format, args);
    va_end(args);
}

void sdl_jfont_render_print_utf8(SDL_Renderer* r, int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_render_vprint_utf8(r, x, y, format, args);
    va_end(args);
}

void sdl_jfont_render_mprint_utf8(SDL_Renderer* r, int x, int y, int wrap, const char* format,
                                  ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_render_vmprint_utf8(r, x, y, wrap, format, args);
    va_end(args);
}

int sdl_jfont_render_box_utf8(SDL_Renderer* r, const SDL_Rect* box, int align,
                              const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int lines = sdl_jfont_render_vbox_utf8(r, box, align, format, args);
    va_end(args);
    return lines;
}

void sdl_jfont_render_release(SDL_Renderer* r) { jfont_release_textures(r); }

} // extern "C"
