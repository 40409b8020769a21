// The old API's settings: loading and freeing the default font's sheets,
// the default scale, effect and colour.
#include "compat/state.h"

namespace {

constexpr const char* default_sheet = "jfont01.bmp";

// The default font's per-cell data, with the program: never on the heap.
jfont_font_room default_room;

// Applies change to every loaded face with a palette: 0 when there was one,
// else -1 with SDL's error.
template <typename Change>
int for_each_palettised(Change change)
{
    jfont_defaults& d = jfont_default();
    int status = -1;
    for (int id = 0; id < 2; ++id)
        if (const jfont_face& face = d.font.source.faces[std::size_t(id)]; face.present() && face.sheet.own_count > 0) {
            change(d.look, id);
            status = 0;
        }
    if (status < 0)
        SDL_SetError("no sheet with a palette is loaded, and only a palettised sheet takes a colour");
    return status;
}

int load(int id, const char* path)
{
    jfont_defaults& d = jfont_default();
    // The sheet in the font goes before the next is read: two at once would need twice the memory.
    jfont_replace_face(d.font, id, nullptr);
    d.look.coloured[id] = false; // a newly loaded sheet starts in its own colours
    SDL_Surface* sheet = jfont_open_sheet(path, id);
    jfont_replace_face(d.font, id, sheet);
    return sheet ? 0 : -1;
}

} // namespace

jfont_defaults jfont_defaults_state;

jfont_defaults& jfont_default()
{
    // NOTE: made in place, as the texture caches' list holds the font's
    // address; the first time it is asked for, from the one thread that
    // the old API is called from.
    if (!jfont_defaults_state.font.room)
        jfont_init_font(jfont_defaults_state.font, &default_room);
    return jfont_defaults_state;
}

int jfont_render_textures(SDL_Renderer* r) { return jfont_texture_count(jfont_default().font.textures, r); }

extern "C" {

void sdl_jfont_init(void) { load(jfont_byte_face, default_sheet); }

int sdl_jfont_load(const char* path) { return load(jfont_byte_face, path); }

int sdl_jfont_load_kanji(const char* path) { return load(jfont_kanji_face, path); }

void sdl_jfont_quit(void)
{
    jfont_defaults& d = jfont_default();
    // The renderers go too, not only their textures: a renderer that the
    // program destroys after this, and one made later at its address, are
    // then nothing to the library.
    jfont_empty_font(d.font);
    d.look.coloured = {};
}

int sdl_jfont_scale(int n)
{
    if (n < 1 || n > jfont_max_scale) {
        SDL_SetError("a scale of %d: it is 1 to %d", n, jfont_max_scale);
        return -1;
    }
    jfont_default().look.scale = n;
    return 0;
}

int sdl_jfont_effect(int kind, Uint8 r, Uint8 g, Uint8 b)
{
    if (kind != JFONT_EFFECT_NONE && kind != JFONT_EFFECT_SHADOW && kind != JFONT_EFFECT_OUTLINE) {
        SDL_SetError("an effect of %d: it is JFONT_EFFECT_NONE, _SHADOW or _OUTLINE", kind);
        return -1;
    }
    jfont_look& look = jfont_default().look;
    look.effect = kind;
    look.effect_colour = {r, g, b, SDL_ALPHA_OPAQUE}; // SDL2 reads the last as alpha
    return 0;
}

int sdl_jfont_color(Uint8 r, Uint8 g, Uint8 b)
{
    return for_each_palettised([r, g, b](jfont_look& look, int id) {
        look.coloured[std::size_t(id)] = true;
        look.colour[std::size_t(id)] = {r, g, b, SDL_ALPHA_OPAQUE};
    });
}

int sdl_jfont_color_reset(void)
{
    return for_each_palettised([](jfont_look& look, int id) { look.coloured[std::size_t(id)] = false; });
}

} // extern "C"
