// The one body of every call, new and old: its text, already in its buffer,
// is decoded into units and laid out once, then measured or handed to a
// target as a run. What differs between the calls is only how they fill
// the request and the look, and which target they name.
#pragma once

#include "api/font.h"
#include "layout/layout.h"
#include "targets/run.h"
#include "text/format.h"
#include "text/units.h"

#include <array>
#include <cstdint>
#include <span>

enum class jfont_encoding : std::uint8_t { bytes, utf8 };

// What a call asks for: how its text is read and cut into lines, where its
// first line starts, and the pixels between lines beyond a line's height.
struct jfont_request {
    jfont_encoding encoding;
    jfont_shape shape;
    std::int64_t x = 0, y = 0;
    int spacing = 0;
};

// A call's text, decoded and laid out, held on the caller's stack.
struct jfont_call {
    jfont_buffer text;
    std::array<jfont_unit, jfont_max_units> units;
    std::array<std::uint8_t, jfont_max_units> advances; // each unit's, in a font of files
    std::array<jfont_placed, jfont_max_units> placed;
    jfont_extent extent;
    jfont_inks inks; // the colours of its markup, when its flags ask for markup
};

// Where a call draws: a target's drawing function and what it draws on.
// With no function the call only measures.
struct jfont_target {
    bool (*draw)(void* on, jfont_run& run, sdl_jfont_font& font) = nullptr;
    void* on = nullptr;
};

jfont_target jfont_surface_target(SDL_Surface* dst);
jfont_target jfont_renderer_target(SDL_Renderer* r); // SDL2 and SDL3 (api/render.cpp)

// The pixels of a layout of the font's call at the look's scale, with
// spacing between lines: a font of sheets' one advance, or each unit's own
// from the call's advances.
inline jfont_pitch jfont_pitch_of(const jfont_source& source, const jfont_call& call, const jfont_look& look,
                                  int spacing)
{
    const int height = source.line() * look.scale;
    return {source.sheets ? jfont_cell * look.scale : 0, call.advances.data(), look.scale, height, height + spacing};
}

// Decodes and lays out call.text for font as request says, then draws it
// on target in look. False, with SDL's error set, when the target could
// not draw all of it.
bool jfont_run_call(jfont_call& call, const jfont_target& target, sdl_jfont_font& font,
                    const jfont_look& look, const jfont_request& request);

// The new API's calls, whatever their target: the style read into a look,
// the box into a request, the text copied into the call; then the call,
// its extent stored where one is asked for. 0, or -1 with SDL's error.
int jfont_call_text(const jfont_target& target, sdl_jfont_font* font, const sdl_jfont_style* style,
                    const sdl_jfont_box* box, const char* text, sdl_jfont_extent* extent);
