// All of the library's state, in one place: the two sheets, each a record
// that owns everything made from it, the settings that every call draws
// with, and the renderers that the sheets' textures were made on.
#pragma once

#include "jfont.h"
#include "sheets/record.h"

#include <array>

struct jfont_style {
    int scale = 1;                   // 1 to jfont_max_scale: each sheet pixel a square this wide
    int effect = JFONT_EFFECT_NONE;  // a JFONT_EFFECT_ value
    SDL_Color effect_colour{0, 0, 0, SDL_ALPHA_OPAQUE};
};

// A renderer that the sheets hold textures on, in the slot that indexes
// them (jfont_textures).
struct jfont_renderer_slot {
    SDL_Renderer* renderer = nullptr;
    unsigned long last_used = 0;
    bool geometry = false; // draws a call's copies as triangles (jfont_renders_geometry)
};

struct jfont_state {
    std::array<jfont_sheet_record, jfont_sheets> sheets;
    jfont_style style;
    std::array<jfont_renderer_slot, jfont_max_renderers> renderers{};
    unsigned long draws = 0; // calls through a renderer, for the slot used longest ago
    bool blit_only = false;  // surfaces take SDL's blit even where the library could write: for tests
    // For the tests and the benchmark alone: one copy a glyph through every
    // renderer, as the software renderer draws, to set beside the triangles.
    bool per_glyph_copies = false;
};

extern jfont_state jfont_lib;

// The loaded sheets' surfaces, null when they are not loaded.
inline SDL_Surface*& jfont_sheet = jfont_lib.sheets[jfont_byte_sheet].surface;
inline SDL_Surface*& jfont_kanji_sheet = jfont_lib.sheets[jfont_kanji_sheet_id].surface;

// The pixels from one unit to the next, across and down.
inline int jfont_advance() { return jfont_cell * jfont_lib.style.scale; }
