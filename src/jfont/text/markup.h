// Colour markup inside UTF-8 text, read as the text is decoded when a box
// function's flags ask for it: {color=#RRGGBB} ... {/color} colours what lies
// between, nested a few deep, and {{ is a '{'. A tag takes no unit, so the
// layout never sees it; each unit carries the index of its ink instead.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int jfont_max_inks = 15;    // distinct colours that one call's markup names
inline constexpr int jfont_markup_depth = 4; // colours open at once

struct jfont_rgb {
    std::uint8_t r, g, b;
};

// A call's colours: a unit's ink n > 0 is colours[n - 1]; ink 0 is the
// colour its sheet is drawn in anyway.
struct jfont_inks {
    std::array<jfont_rgb, jfont_max_inks> colours;
    int count = 0;
};

// Where the decoder stands in the markup: the colours open, innermost last.
struct jfont_markup {
    jfont_inks* inks;
    std::array<std::uint8_t, jfont_markup_depth> open{};
    int depth = 0;

    std::uint8_t ink() const { return depth > 0 ? open[depth - 1] : 0; }
};

enum class jfont_markup_read : std::uint8_t {
    text,  // not markup: the '{' is a character like any other
    tag,   // a tag, read and taken: it draws nothing
    brace, // "{{": one '{' to draw
};

// Reads the markup at p, which points at a '{', and moves p past what it
// took (nothing for text). A tag that is malformed (unknown, a bad colour,
// no closing brace, nesting too deep, a close with nothing open, a colour
// beyond the call's table) is text. NOTE: each byte is read only once the
// one before it has matched, so nothing past the terminator is read.
jfont_markup_read jfont_read_markup(const unsigned char*& p, jfont_markup& markup);
