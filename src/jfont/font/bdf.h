// Reading a BDF font: X11's Glyph Bitmap Distribution Format, 2.x, a text
// file of glyphs with their boxes and rows of hex digits.
#pragma once

#include "font/file_face.h"

#include <cstddef>
#include <cstdint>

// Begins b and adds to it the glyph of every character of the BDF font that
// the size bytes at data hold: each glyph whose ENCODING its charset (the
// CHARSET_REGISTRY and CHARSET_ENCODING properties; Unicode where it names
// none) maps to a Unicode character, with its DWIDTH (the BBX's width
// where it has none), its BBX and its rows. The font's ascent and descent
// are FONT_ASCENT and FONT_DESCENT, else what FONTBOUNDINGBOX gives. Its
// size is PIXEL_SIZE, else what SIZE gives, else its ascent and descent:
// a pixel_size of 0 takes it, any other must be it. The face is then
// jfont_finish_file's to make.
//
// False, with SDL's error giving the line and why, and b let go, for: data
// beyond jfont_max_font_file or ending before ENDFONT; no STARTFONT 2.x,
// FONTBOUNDINGBOX or CHARS where the format puts them; a charset that jfont
// cannot map; a number that is not one; more glyphs than CHARS says, or
// more than jfont_max_file_glyphs, or more than the bytes after CHARS could
// hold; a glyph without ENCODING, BBX or BITMAP, a BBX beyond
// jfont_max_glyph_side, a row that is not hex or too short for its width,
// rows fewer or more than its BBX's height; or anything the builder
// refuses. What b allocates is what file_face.h says a face of CHARS glyphs
// takes, and CHARS is at most one glyph for each 48 bytes after its line.
bool jfont_read_bdf(const std::uint8_t* data, std::size_t size, int pixel_size, jfont_file_builder& b);
