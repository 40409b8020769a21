// libFuzzer target, SDL2 only: the renderer functions against the surface
// functions on the inputs of print_fuzz.cpp (the same layout and seeds).
// Each print, wrapped print and box of the input is drawn on a surface by the
// surface function and on a twin surface through SDL2's software renderer by
// its render_ form, at the input's scale, effect, colour and clip, and the
// two must hold the same colours in every pixel, and a box count the same
// lines. The 8-bit destinations, which that renderer does not draw on (as
// jfont.h says), are left out.
#include "fuzz_common.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using fuzz::expect;
using fuzz::kinds;

// A surface of each kind, and a twin with a software renderer on it.
std::array<SDL_Surface*, kinds.size()> surfaces{}, twins{};
std::array<SDL_Renderer*, kinds.size()> renderers{};
fuzz::Sheets* sheets = nullptr;

Uint32 raw(const SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch +
                     x * s->format->BytesPerPixel;
    Uint32 v = 0;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    return v;
}

// The colours alike; blending writes the unused byte of a 32-bit pixel, a
// blit does not.
void expect_same_colours(const SDL_Surface* a, const SDL_Surface* b)
{
    const Uint32 colour = a->format->Rmask | a->format->Gmask | a->format->Bmask;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            expect(((raw(a, x, y) ^ raw(b, x, y)) & colour) == 0,
                   "the renderer drew other pixels than the surface function");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (SDL_Init(0) < 0)
        std::abort();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].bits == 8)
            continue;
        surfaces[i] = fuzz::make_surface(kinds[i]);
        twins[i] = fuzz::make_surface(kinds[i]);
        renderers[i] = twins[i] ? SDL_CreateSoftwareRenderer(twins[i]) : nullptr;
        if (!surfaces[i] || !renderers[i])
            std::abort();
    }
    sheets = new fuzz::Sheets(JFONT_SHEET, JFONT_KANJI_SHEET);
    std::atexit([] { sheets->remove_tiny(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in(data, size);
    if (in.which >= kinds.size() || !surfaces[in.which])
        return 0;
    SDL_Surface* a = surfaces[in.which];
    SDL_Surface* b = twins[in.which];
    SDL_Renderer* r = renderers[in.which];
    sheets->load(in);
    sdl_jfont_color_reset();
    if (in.head[2] & 1)
        sdl_jfont_color(in.head[3], in.head[4], in.head[5]);
    expect(sdl_jfont_scale(in.scale) == 0, "a scale refused");
    const int effect = in.effect == 3 ? JFONT_EFFECT_NONE : in.effect;
    expect(sdl_jfont_effect(effect, in.head[5], in.head[6], in.head[7]) == 0, "an effect refused");

    // NOTE: to SDL2's renderer an empty clip rectangle means no clipping at
    // all, where it leaves a surface nothing: such a clip is left out.
    const bool clip = in.clip && in.clip_rect.w > 0 && in.clip_rect.h > 0;
    const char* text = in.text.c_str();
    enum { print, mprint, box_utf8 };
    for (int call = print; call <= box_utf8; ++call) {
        const Uint32 fill = 0x5A5A5A5Au & (a->format->BitsPerPixel == 32 ? ~0u
                                                : (1u << a->format->BitsPerPixel) - 1);
        SDL_SetClipRect(a, nullptr);
        SDL_FillRect(a, nullptr, fill);
        SDL_SetClipRect(a, clip ? &in.clip_rect : nullptr);
        // NOTE: b is cleared through its renderer, which keeps b's clip
        // rectangle as it last set it and would not see it changed.
        Uint8 red, green, blue, alpha;
        SDL_GetRGBA(fill, b->format, &red, &green, &blue, &alpha);
        SDL_SetRenderDrawColor(r, red, green, blue, alpha);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderClear(r);
        SDL_RenderSetClipRect(r, clip ? &in.clip_rect : nullptr);
        if (call == print && in.utf8) {
            sdl_jfont_print_utf8(a, in.x, in.y, "%s", text);
            sdl_jfont_render_print_utf8(r, in.x, in.y, "%s", text);
        } else if (call == mprint && in.utf8) {
            sdl_jfont_mprint_utf8(a, in.x, in.y, in.wrap, "%s", text);
            sdl_jfont_render_mprint_utf8(r, in.x, in.y, in.wrap, "%s", text);
        } else if (call == print) {
            sdl_jfont_print(a, in.x, in.y, "%s", text);
            sdl_jfont_render_print(r, in.x, in.y, "%s", text);
        } else if (call == mprint) {
            sdl_jfont_mprint(a, in.x, in.y, in.wrap, "%s", text);
            sdl_jfont_render_mprint(r, in.x, in.y, in.wrap, "%s", text);
        } else {
            const int lines = sdl_jfont_box_utf8(a, &in.box, in.flags, "%s", text);
            expect(sdl_jfont_render_box_utf8(r, &in.box, in.flags, "%s", text) == lines,
                   "the renderer's box counted its lines differently");
        }
        SDL_RenderFlush(r);
        expect_same_colours(a, b);
    }
    return 0;
}
