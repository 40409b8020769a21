// The renderer path's textures: made of a sheet once per renderer, when it
// first draws from the sheet, as ARGB8888, blended, nearest-neighbour. The
// glyphs in their own colours, or in white for colour modulation (one
// texture for both when the glyphs are all white, as the shipped sheets'
// are), and the effects' masks, made by cell_pixels.cpp as on surfaces.
#include "render_textures.h"
#include "cell_cache.h"
#include "draw.h"
#include "kanji_map.h"
#include "port.h"
#include "sheet.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr int kinds = 4;
constexpr int byte_rows = 6; // of jfont_sheet_columns cells: codes 0x20-0x7F and 0xA0-0xFF

// One sheet's textures on one renderer, each made when first drawn with.
struct sheet_textures {
    std::array<SDL_Texture*, kinds> of{};
    std::array<bool, kinds> failed{}; // SDL could not make it: not tried again
};

} // namespace

struct jfont_renderer_textures {
    SDL_Renderer* renderer = nullptr;
    unsigned long last_used = 0;
    std::array<sheet_textures, 2> sheets{}; // by jfont_sheet_id
};

namespace {

std::array<jfont_renderer_textures, 8> renderers;
unsigned long draws = 0;

// The cell grid of each sheet, as its glyphs address it.
struct grid {
    int columns, rows;
};
constexpr std::array<grid, 2> grids = {{{jfont_sheet_columns, byte_rows},
                                        {jfont_kanji_columns, jfont_kanji_rows}}};

// The masks' boxes of each cell, by sheet and kind (outline, shadow), for
// the sheet loaded when its masks were last made: every renderer makes the
// same.
std::array<std::array<jfont_mask_box, jfont_sheet_columns * byte_rows>, 2> byte_boxes;
std::array<std::array<jfont_mask_box, jfont_kanji_columns * jfont_kanji_rows>, 2> kanji_boxes;

std::span<jfont_mask_box> boxes_of(jfont_sheet_id id, jfont_texture_kind kind)
{
    const int k = kind == jfont_texture_kind::outline ? 0 : 1;
    return id == jfont_byte_sheet ? std::span<jfont_mask_box>(byte_boxes[k])
                                  : std::span<jfont_mask_box>(kanji_boxes[k]);
}

constexpr jfont_cell_kind cell_kind(jfont_texture_kind kind)
{
    return kind == jfont_texture_kind::outline ? jfont_cell_kind::outline : jfont_cell_kind::shadow;
}

int index(jfont_texture_kind kind) { return static_cast<int>(kind); }

// ---- Their life --------------------------------------------------------------------

void destroy(sheet_textures& t)
{
    for (int kind = 0; kind < kinds; ++kind) {
        SDL_Texture* texture = t.of[kind];
        if (texture && std::count(t.of.begin(), t.of.end(), texture) == 1)
            SDL_DestroyTexture(texture);
        t.of[kind] = nullptr; // a shared one is destroyed with its last use
    }
    t.failed = {};
}

void forget(jfont_renderer_textures& r)
{
    for (sheet_textures& t : r.sheets)
        destroy(t);
    r = {};
}

void forget_sheet(jfont_sheet_id id)
{
    for (jfont_renderer_textures& r : renderers)
        destroy(r.sheets[id]);
}

// ---- Their pixels ------------------------------------------------------------------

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
// pixels clear (the key, as SDL compares it, leaves alpha out), the rest
// opaque, or with their own alpha, by which surfaces blend too, in their
// colour or in white.
Uint32 texture_pixel(Uint32 raw, const SDL_PixelFormat* format, bool keyed, Uint32 key,
                     jfont_texture_kind kind)
{
    if (keyed && ((raw ^ key) & ~format->Amask) == 0)
        return 0;
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, format, &r, &g, &b, &a);
    const Uint32 opacity = format->Amask ? a : SDL_ALPHA_OPAQUE;
    const Uint32 colour = kind == jfont_texture_kind::white_ink ? 0xFFFFFF
                                                                : Uint32(r) << 16 | g << 8 | b;
    return opacity << 24 | colour;
}

SDL_Surface* make_argb(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

Uint32* row_of(SDL_Surface* s, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// The sheet's glyphs as a texture of kind (own colours or white ink) holds
// them; null when SDL cannot make the surface. A palettised sheet's 256
// values are worked out once, not for each of its pixels.
SDL_Surface* glyph_pixels(SDL_Surface* sheet, jfont_texture_kind kind)
{
    SDL_Surface* out = make_argb(sheet->w, sheet->h);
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
        Uint32* row = row_of(out, y);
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
bool all_white(SDL_Surface* pixels)
{
    for (int y = 0; y < pixels->h; ++y) {
        const Uint32* row = row_of(pixels, y);
        for (int x = 0; x < pixels->w; ++x)
            if (row[x] != 0 && row[x] != 0xFFFFFFFF)
                return false;
    }
    return true;
}

// Every cell's mask of kind, in white, in a grid of the mask's cells; null
// when SDL cannot make the surfaces. Stores each cell's box.
SDL_Surface* mask_pixels(SDL_Surface* sheet, jfont_sheet_id id, jfont_texture_kind kind)
{
    const grid g = grids[id];
    const int size = jfont_cell_size(cell_kind(kind), 1);
    SDL_Surface* masks = jfont_create_palettised(g.columns * size, g.rows * size);
    SDL_Surface* out = masks ? make_argb(masks->w, masks->h) : nullptr;
    if (!out) {
        SDL_FreeSurface(masks);
        return nullptr;
    }
    const std::span<jfont_mask_box> boxes = boxes_of(id, kind);
    for (int cell = 0; cell < g.columns * g.rows; ++cell) {
        const int column = cell % g.columns, row = cell / g.columns;
        const jfont_glyph glyph{id, column * jfont_cell, row * jfont_cell};
        const SDL_Rect slot{column * size, row * size, size, size};
        boxes[cell] = jfont_make_mask(sheet, glyph, cell_kind(kind), 1, masks, slot);
    }
    for (int y = 0; y < masks->h; ++y) {
        const Uint8* on = static_cast<const Uint8*>(masks->pixels) + y * masks->pitch;
        Uint32* row = row_of(out, y);
        for (int x = 0; x < masks->w; ++x)
            row[x] = on[x] ? 0xFFFFFFFF : 0;
    }
    SDL_FreeSurface(masks);
    return out;
}

SDL_Texture* texture_from(SDL_Renderer* r, SDL_Surface* pixels)
{
    SDL_Texture* texture = pixels ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, pixels->w,
                                                      pixels->h)
                                  : nullptr;
    if (texture && (SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch) != 0 ||
                    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) != 0 ||
                    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest) != 0)) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    return texture;
}

// Makes the texture of kind of sheet id on r; when the sheet's own colours
// are all white, the one texture serves both kinds of glyphs.
void make_texture(SDL_Renderer* r, SDL_Surface* sheet, jfont_sheet_id id, sheet_textures& t,
                  jfont_texture_kind kind)
{
    using enum jfont_texture_kind;
    SDL_Surface* pixels = nullptr;
    bool white = false;
    if (kind == outline || kind == shadow) {
        pixels = mask_pixels(sheet, id, kind);
    } else {
        pixels = glyph_pixels(sheet, own_colours);
        white = pixels && all_white(pixels);
        if (pixels && kind == white_ink && !white) {
            SDL_FreeSurface(pixels);
            pixels = glyph_pixels(sheet, white_ink);
        }
    }
    SDL_Texture* texture = texture_from(r, pixels);
    SDL_FreeSurface(pixels);
    t.of[index(kind)] = texture;
    t.failed[index(kind)] = !texture;
    if (texture && white)
        t.of[index(kind == white_ink ? own_colours : white_ink)] = texture;
}

} // namespace

jfont_renderer_textures& jfont_textures_of(SDL_Renderer* r)
{
    jfont_on_sheet_freed = forget_sheet;
    jfont_renderer_textures* slot = nullptr;
    for (jfont_renderer_textures& t : renderers)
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

SDL_Texture* jfont_texture(jfont_renderer_textures& textures, jfont_sheet_id id,
                           jfont_texture_kind kind)
{
    SDL_Surface* sheet = jfont_sheet_of(id);
    if (!sheet)
        return nullptr;
    sheet_textures& t = textures.sheets[id];
    if (!t.of[index(kind)] && !t.failed[index(kind)])
        make_texture(textures.renderer, sheet, id, t, kind);
    return t.of[index(kind)];
}

jfont_mask_cell jfont_mask_of(jfont_sheet_id id, jfont_texture_kind kind, const jfont_glyph& g)
{
    const grid sheet = grids[id];
    // NOTE: unsigned, so that a cell left of or above the grid is out of it too.
    const unsigned column = static_cast<unsigned>(g.x) / jfont_cell;
    const unsigned row = static_cast<unsigned>(g.y) / jfont_cell;
    if (column >= unsigned(sheet.columns) || row >= unsigned(sheet.rows))
        return {0, 0, {}};
    const int size = jfont_cell_size(cell_kind(kind), 1);
    return {int(column) * size, int(row) * size,
            boxes_of(id, kind)[row * unsigned(sheet.columns) + column]};
}

void jfont_release_textures(SDL_Renderer* r)
{
    for (jfont_renderer_textures& t : renderers)
        if (r && t.renderer == r)
            forget(t);
}

int jfont_render_textures(SDL_Renderer* r)
{
    int count = 0;
    for (const jfont_renderer_textures& t : renderers)
        if (!r || t.renderer == r)
            for (const sheet_textures& sheet : t.sheets)
                for (int kind = 0; kind < kinds; ++kind)
                    count += sheet.of[kind] &&
                             std::find(sheet.of.begin(), sheet.of.begin() + kind, sheet.of[kind]) ==
                                 sheet.of.begin() + kind;
    return count;
}
