// The one body of every call, and the new API's reading of its style and
// box into it.
#include "api/call.h"
#include "targets/surface.h"

#include <algorithm>
#include <climits>

namespace {

bool draw_on_surface(void* on, jfont_run& run, sdl_jfont_font& font)
{
    return jfont_draw_on_surface(static_cast<SDL_Surface*>(on), run, font.source, font.blits);
}

} // namespace

jfont_target jfont_surface_target(SDL_Surface* dst) { return {draw_on_surface, dst}; }

bool jfont_run_call(jfont_call& call, const jfont_target& target, sdl_jfont_font& font,
                    const jfont_look& look, const jfont_request& request)
{
    int count;
    call.inks.count = 0;
    const jfont_source& source = font.source;
    if (request.encoding == jfont_encoding::bytes) {
        count = jfont_decode_bytes(call.text, call.units.data());
    } else {
        const jfont_shape& shape = request.shape;
        const bool markup = shape.kind != jfont_shape::cut::by_count && (shape.flags & JFONT_MARKUP);
        count = jfont_decode_utf8(call.text, source, call.units.data(), markup ? &call.inks : nullptr);
    }
    if (!source.sheets) {
        // Each glyph's own advance; one no file has takes a space's room.
        int missing = 0;
        for (int f = 0; f < source.count && !missing; ++f)
            if (const int i = source.faces[std::size_t(f)].file.glyph_of(U' '); i >= 0)
                missing = source.faces[std::size_t(f)].advance_of(i);
        for (int i = 0; i < count; ++i) {
            const jfont_glyph g = call.units[std::size_t(i)].glyph;
            call.advances[std::size_t(i)] =
                std::uint8_t(g.face < source.count ? source.faces[g.face].advance_of(g.index) : missing);
        }
    }
    call.extent = jfont_lay_out(call.units.data(), count, request.shape,
                                jfont_pitch_of(source, call, look, request.spacing), request.x, request.y,
                                call.placed.data());
    if (!target.draw)
        return true;
    jfont_run run{{call.placed.data(), std::size_t(call.extent.placed)}, call.inks, look};
    return target.draw(target.on, run, font);
}

namespace {

// The largest extra space between lines that a style may ask for.
constexpr int max_spacing = 32767;

// The style read into a look, its flags and spacing; false, with SDL's
// error, for one out of range. A null style is the default.
bool read_style(const sdl_jfont_style* style, jfont_look& look, int& flags, int& spacing)
{
    look = {};
    flags = JFONT_ALIGN_LEFT;
    spacing = 0;
    if (!style)
        return true;
    const int scale = style->scale == 0 ? 1 : style->scale;
    if (scale < 1 || scale > jfont_max_scale) {
        SDL_SetError("a style's scale of %d: it is 1 to %d, or 0 for 1", style->scale, jfont_max_scale);
        return false;
    }
    if (style->effect != JFONT_EFFECT_NONE && style->effect != JFONT_EFFECT_SHADOW &&
        style->effect != JFONT_EFFECT_OUTLINE) {
        SDL_SetError("a style's effect of %d: it is JFONT_EFFECT_NONE, _SHADOW or _OUTLINE", style->effect);
        return false;
    }
    if (style->line_spacing < 0 || style->line_spacing > max_spacing) {
        SDL_SetError("a style's line spacing of %d: it is 0 to %d pixels", style->line_spacing, max_spacing);
        return false;
    }
    look.scale = scale;
    look.effect = style->effect;
    const SDL_Color e = style->effect_color;
    look.effect_colour = {e.r, e.g, e.b, SDL_ALPHA_OPAQUE}; // SDL2 reads the last as alpha
    const SDL_Color c = style->color;
    for (int id = 0; id < jfont_max_faces; ++id) {
        look.coloured[std::size_t(id)] = jfont_fourth_byte(c) != 0;
        look.colour[std::size_t(id)] = {c.r, c.g, c.b, SDL_ALPHA_OPAQUE};
    }
    flags = style->flags;
    spacing = style->line_spacing;
    return true;
}

// The box read into a request; false, with SDL's error, for one of
// negative size. A null box is a point at (0, 0).
bool read_box(const sdl_jfont_box* box, int flags, int spacing, jfont_request& request)
{
    const sdl_jfont_box none{};
    const sdl_jfont_box& b = box ? *box : none;
    if (b.w < 0 || b.h < 0) {
        SDL_SetError("a box of %d x %d pixels: neither may be below 0", b.w, b.h);
        return false;
    }
    // With no width, lines break only at line feeds, and keep to the left.
    const int shown = b.typing ? std::max(0, b.shown) : -1;
    request.encoding = jfont_encoding::utf8;
    request.shape = b.w == 0 ? jfont_feed_shape(b.h, flags & JFONT_MARKUP, b.first_line, shown)
                             : jfont_page_shape(b.w, b.h, flags, b.first_line, shown);
    request.x = b.x;
    request.y = b.y;
    request.spacing = spacing;
    return true;
}

} // namespace

int jfont_call_text(const jfont_target& target, sdl_jfont_font* font, const sdl_jfont_style* style,
                    const sdl_jfont_box* box, const char* text, sdl_jfont_extent* extent)
{
    if (!font || !text) {
        SDL_SetError(!font ? "no font" : "no text");
        return -1;
    }
    jfont_look look;
    jfont_request request;
    int flags, spacing;
    if (!read_style(style, look, flags, spacing) || !read_box(box, flags, spacing, request))
        return -1;
    jfont_call call;
    jfont_copy_utf8(call.text, text);
    const bool drawn = jfont_run_call(call, target, *font, look, request);
    if (extent) {
        const jfont_extent& e = call.extent;
        const jfont_pitch pitch = jfont_pitch_of(font->source, call, look, spacing);
        *extent = {e.width, int(std::min<std::int64_t>(jfont_height_of(e.lines, pitch), INT_MAX)), e.lines,
                   e.cells, e.page_lines, e.page_start, e.page_cells};
    }
    return drawn ? 0 : -1;
}
