// The old API's state: one default font, which sdl_jfont_init and the load
// functions fill, and one default look, which the old setters change. The
// old functions are a thin layer over the new calls' body with these.
#pragma once

#include "api/call.h"
#include "api/font.h"
#include "targets/run.h"

struct jfont_defaults {
    sdl_jfont_font font;
    jfont_look look; // the scale, the effect, and each face's colour from sdl_jfont_color
};

// The defaults, made the first time they are asked for.
jfont_defaults& jfont_default();
extern jfont_defaults jfont_defaults_state; // through jfont_default()

// The default font's sheets, null when they are not loaded.
inline SDL_Surface* const& jfont_sheet = jfont_defaults_state.font.source.faces[jfont_byte_face].sheet.surface;
inline SDL_Surface* const& jfont_kanji_sheet = jfont_defaults_state.font.source.faces[jfont_kanji_face].sheet.surface;

// The textures that the default font holds on r (on every renderer for
// null): for the tests.
int jfont_render_textures(SDL_Renderer* r);

// The old calls' bodies, each written once for every target: the text
// formatted, then the one body with the default font and look. With a
// target that does not draw, they only lay out.
void jfont_old_print(const jfont_target& to, jfont_encoding encoding, const jfont_shape& shape, int x,
                     int y, const char* format, va_list args);
int jfont_old_box(const jfont_target& to, const SDL_Rect* box, const jfont_shape& shape,
                  const char* format, va_list args);
void jfont_old_size(int* w, int* h, jfont_encoding encoding, const jfont_shape& shape,
                    const char* format, va_list args);
int jfont_old_chars(int width, int flags, int lines, const char* format, va_list args);
