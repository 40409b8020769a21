// Drawing through an SDL2 renderer, with the same layout as on surfaces (the
// one layout loop): every glyph is one SDL_RenderCopy of its 8 x 8 cell from
// a texture that the library makes of the glyph's sheet on the renderer,
// once, when the renderer first draws from that sheet. The texture goes when
// the sheet is freed, or with sdl_jfont_render_release.
//
// Colour is the texture's colour modulation. A sheet in its own colours is
// drawn from a texture of those colours; a palettised sheet that
// sdl_jfont_color has coloured, from a texture of its glyphs in white, which
// modulation turns into exactly that colour (255 * c / 255 = c), as its
// palette does on surfaces. A sheet whose glyphs are all white (the shipped
// ones) needs one texture for both.
#include "jfont.h"
#include "color.h"
#include "draw.h"
#include "format.h"
#include "port.h"
#include "render.h"
#include "sheet.h"
#include "utf8_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// ---- Textures ------------------------------------------------------------------

enum texture_kind : unsigned char {
    own_colours, // every pixel in its own colour, the transparent ones clear
    white_ink,   // every pixel that is not transparent in white
    texture_kinds,
};

// One sheet's textures on one renderer, each made when first drawn with.
struct sheet_textures {
    std::array<SDL_Texture*, texture_kinds> of{};
    std::array<bool, texture_kinds> failed{}; // SDL could not make it: not tried again
};

// The textures the library made on one renderer.
struct renderer_textures {
    SDL_Renderer* renderer = nullptr;
    unsigned long last_used = 0;
    std::array<sheet_textures, 2> sheets{}; // by jfont_sheet_id
};

// NOTE: a game draws on one renderer, or on one per window; beyond eight,
// the one drawn on longest ago gives its textures up, to make them again
// when it draws next.
std::array<renderer_textures, 8> renderers;
unsigned long draws = 0;

void destroy(sheet_textures& t)
{
    for (int kind = 0; kind < texture_kinds; ++kind) {
        SDL_Texture* texture = t.of[kind];
        if (texture && std::count(t.of.begin(), t.of.end(), texture) == 1)
            SDL_DestroyTexture(texture);
        t.of[kind] = nullptr; // a shared one is destroyed with its last use
    }
    t.failed = {};
}

void forget(renderer_textures& r)
{
    for (sheet_textures& t : r.sheets)
        destroy(t);
    r = {};
}

void forget_sheet(jfont_sheet_id id)
{
    for (renderer_textures& r : renderers)
        destroy(r.sheets[id]);
}

Uint32 raw_pixel(const SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch +
                     x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return p[0];
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3:
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? p[0] | p[1] << 8 | p[2] << 16
                                               : p[2] | p[1] << 8 | p[0] << 16;
    default: return *reinterpret_cast<const Uint32*>(p);
    }
}

// A sheet pixel as ARGB8888, as blits from the sheet draw it: the key's
// pixels clear, the rest opaque (or with their own alpha, which surfaces
// blend by too) in their colour, or in white.
Uint32 texture_pixel(Uint32 raw, const SDL_PixelFormat* format, bool keyed, Uint32 key,
                     texture_kind kind)
{
    if (keyed && raw == key)
        return 0;
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, format, &r, &g, &b, &a);
    const Uint32 opacity = format->Amask ? a : SDL_ALPHA_OPAQUE;
    return opacity << 24 | (kind == white_ink ? 0xFFFFFF : Uint32(r) << 16 | g << 8 | b);
}

// The sheet's pixels as a texture of this kind holds them; null when SDL
// cannot make the surface. A palettised sheet's 256 values are worked out
// once, not for each of its pixels.
SDL_Surface* texture_pixels(SDL_Surface* sheet, texture_kind kind)
{
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, sheet->w, sheet->h, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out || SDL_LockSurface(sheet) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    Uint32 key = 0;
    const bool keyed = jfont_get_key(sheet, &key);
    const SDL_PixelFormat* format = sheet->format;
    std::array<Uint32, 256> of_index{};
    if (format->BytesPerPixel == 1)
        for (Uint32 i = 0; i < of_index.size(); ++i)
            of_index[i] = texture_pixel(i, format, keyed, key, kind);
    for (int y = 0; y < sheet->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        const Uint8* indices = static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch;
        for (int x = 0; x < sheet->w; ++x)
            row[x] = format->BytesPerPixel == 1
                         ? of_index[indices[x]]
                         : texture_pixel(raw_pixel(sheet, x, y), format, keyed, key, kind);
    }
    SDL_UnlockSurface(sheet);
    return out;
}

// Whether every pixel of pixels that is not clear is opaque white.
bool all_white(const SDL_Surface* pixels)
{
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                          y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x)
            if (row[x] != 0 && row[x] != 0xFFFFFFFF)
                return false;
    }
    return true;
}

// Makes the texture of this kind of the sheet on r; when the sheet's own
// colours are all white, the one texture serves both kinds.
void make_texture(SDL_Renderer* r, SDL_Surface* sheet, sheet_textures& t, texture_kind kind)
{
    SDL_Surface* pixels = texture_pixels(sheet, own_colours);
    const bool white = pixels && all_white(pixels);
    if (pixels && kind == white_ink && !white) {
        SDL_FreeSurface(pixels);
        pixels = texture_pixels(sheet, white_ink);
    }
    SDL_Texture* texture = pixels ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, sheet->w, sheet->h)
                                  : nullptr;
    if (texture && (SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch) != 0 ||
                    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) != 0 ||
                    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest) != 0)) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    SDL_FreeSurface(pixels);
    t.of[kind] = texture;
    t.failed[kind] = !texture;
    if (texture && white)
        t.of[kind == white_ink ? own_colours : white_ink] = texture;
}

// The textures of renderer r, its slot taken now if it has none.
renderer_textures& textures_of(SDL_Renderer* r)
{
    jfont_on_sheet_freed = forget_sheet;
    renderer_textures* slot = nullptr;
    for (renderer_textures& t : renderers)
        if (t.renderer == r)
            slot = &t;
    if (!slot) {
        slot = &*std::min_element(renderers.begin(), renderers.end(),
                                  [](const auto& a, const auto& b) {
                                      return a.last_used < b.last_used;
                                  });
        forget(*slot);
        slot->renderer = r;
    }
    slot->last_used = ++draws;
    return *slot;
}

// ---- Drawing ---------------------------------------------------------------------

// What one call draws with: the renderer, and for each sheet the texture and
// its colour, looked up at the first glyph of that sheet.
struct render_target {
    SDL_Renderer* renderer;
    renderer_textures& textures;
    std::array<SDL_Texture*, 2> texture{};
    std::array<bool, 2> looked_up{};

    SDL_Texture* texture_of(jfont_sheet_id id)
    {
        if (!looked_up[id]) {
            looked_up[id] = true;
            texture[id] = look_up(id);
        }
        return texture[id];
    }

    SDL_Texture* look_up(jfont_sheet_id id)
    {
        SDL_Surface* sheet = jfont_sheet_of(id);
        if (!sheet)
            return nullptr;
        SDL_Color ink{255, 255, 255, SDL_ALPHA_OPAQUE};
        const texture_kind kind = jfont_glyph_colour(id, &ink) ? white_ink : own_colours;
        sheet_textures& t = textures.sheets[id];
        if (!t.of[kind] && !t.failed[kind])
            make_texture(renderer, sheet, t, kind);
        if (t.of[kind])
            SDL_SetTextureColorMod(t.of[kind], ink.r, ink.g, ink.b);
        return t.of[kind];
    }
};

// Lays text out from (x, y) with policy and copies each glyph to r.
template <typename Decoder, typename Policy>
void render(SDL_Renderer* r, std::int64_t x, std::int64_t y, Decoder text, const Policy& policy)
{
    if (!r)
        return;
    render_target target{r, textures_of(r)};
    jfont_lay_out(text, policy, x, y, jfont_advance(),
                  [&target](const jfont_glyph& g, std::int64_t pen_x, std::int64_t pen_y) {
                      if (!jfont_in_reach(pen_x, pen_y))
                          return;
                      SDL_Texture* texture = target.texture_of(g.sheet);
                      if (!texture)
                          return;
                      const SDL_Rect from{g.x, g.y, jfont_cell, jfont_cell};
                      const SDL_Rect to{static_cast<int>(pen_x), static_cast<int>(pen_y),
                                        jfont_cell, jfont_cell};
                      SDL_RenderCopy(target.renderer, texture, &from, &to);
                  });
}

} // namespace

int jfont_render_textures(SDL_Renderer* r)
{
    int count = 0;
    for (const renderer_textures& t : renderers)
        if (!r || t.renderer == r)
            for (const sheet_textures& sheet : t.sheets)
                for (int kind = 0; kind < texture_kinds; ++kind)
                    count += sheet.of[kind] &&
                             std::find(sheet.of.begin(), sheet.of.begin() + kind, sheet.of[kind]) ==
                                 sheet.of.begin() + kind;
    return count;
}

extern "C" {

void sdl_jfont_render_vprint(SDL_Renderer* r, int x, int y, const char* format, va_list args)
{
    sdl_jfont_render_vmprint(r, x, y, jfont_one_line.wrap, format, args);
}

void sdl_jfont_render_vmprint(SDL_Renderer* r, int x, int y, int wrap, const char* format,
                              va_list args)
{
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
    jfont_buffer text;
    jfont_format_utf8(text, format, args);
    render(r, x, y, jfont_utf8_decoder(text), jfont_count_wrap{wrap});
}

void sdl_jfont_render_print(SDL_Renderer* r, int x, int y, const char* format, ...)
{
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

void sdl_jfont_render_release(SDL_Renderer* r)
{
    for (renderer_textures& t : renderers)
        if (r && t.renderer == r)
            forget(t);
}

} // extern "C"
