// A font object: its glyph source, and each target's cache of what it made
// from it. The font owns all of it: closing it frees its faces, its blit
// store and its textures on every renderer.
#pragma once

#include "jfont.h"
#include "font/face.h"
#include "font/glyph_map.h"
#include "font/kanji_map.h"
#include "font/source.h"
#include "targets/blit_store.h"
#include "targets/textures.h"

#include <array>
#include <cstdint>

// Room for everything a font keeps for each cell of its two sheets.
template <int Columns, int Rows>
struct jfont_face_room {
    std::array<std::uint64_t, Columns * Rows> bits{};
    std::array<std::uint32_t, Columns * Rows> made{};
    std::array<SDL_Surface*, jfont_variants * Rows> rows{};
    std::array<jfont_tint, jfont_variants * Rows> tints{};
};

struct jfont_font_room {
    jfont_face_room<jfont_sheet_columns, jfont_byte_grid.rows> bytes;
    jfont_face_room<jfont_kanji_columns, jfont_kanji_rows> kanji;
};

struct sdl_jfont_font {
    jfont_source source;
    jfont_blit_store blits;  // the surface target's
    jfont_textures textures; // the renderer target's
    jfont_font_room* room;   // a font of sheets: the per-cell data of both faces
};

// Makes font a font of sheets with no sheets yet, their per-cell data in
// room, known to the renderers' bookkeeping; or a font of files with none
// yet (room null).
void jfont_init_font(sdl_jfont_font& font, jfont_font_room* room);

// Gives the font of sheets' face id the sheet, which it takes (null: no
// face), freeing what was made of the face it had.
void jfont_replace_face(sdl_jfont_font& font, int id, SDL_Surface* sheet);

// Adds the font file at path, at pixel_size where the file is scalable, as
// the font of files' next face; false, with SDL's error naming the path and
// why, when it cannot be read, or the font has jfont_max_faces already.
bool jfont_add_file(sdl_jfont_font& font, const char* path, int pixel_size);

// Frees the font's faces and everything made of them; it stays usable,
// with no faces.
void jfont_empty_font(sdl_jfont_font& font);

// Frees the font's faces and everything made of them, and makes it unknown
// to the renderers' bookkeeping.
void jfont_finish_font(sdl_jfont_font& font);
