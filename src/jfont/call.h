// What every print, measuring and box function does before it draws: it
// formats its text, decodes it into units and lays them out, each once. The
// surface and renderer forms then hand the placed glyphs to their target.
#pragma once

#include "layout/layout.h"
#include "text/format.h"
#include "text/units.h"

#include <array>
#include <cstdarg>
#include <cstdint>
#include <span>

enum class jfont_encoding : std::uint8_t { bytes, utf8 };

struct jfont_call {
    jfont_buffer text;
    std::array<jfont_unit, jfont_max_units> units;
    std::array<jfont_placed, jfont_max_units> placed;
    jfont_extent extent;
    jfont_inks inks; // the colours of its markup, when its flags ask for markup

    std::span<jfont_placed> glyphs() { return {placed.data(), std::size_t(extent.placed)}; }
};

// Formats the text, decodes it as encoding (with its markup, when a box's
// flags hold JFONT_MARKUP) and lays it out from (x, y) as shape says, at the
// current scale, into call.
void jfont_prepare(jfont_call& call, jfont_encoding encoding, const jfont_shape& shape,
                   std::int64_t x, std::int64_t y, const char* format, va_list args);

// The size in pixels of what the call laid out, as the measuring functions
// give it: the widest line across and a line's height for every line down.
void jfont_size_of(const jfont_call& call, int* w, int* h);
