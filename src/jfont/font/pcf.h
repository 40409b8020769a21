// Reading a PCF font: X11's Portable Compiled Format, the binary form of a
// BDF font that X's font tools make, as Debian ships it (gzip-compressed;
// inflated first, see gzip.h).
#pragma once

#include "font/file_face.h"

#include <cstddef>
#include <cstdint>

// Begins b and adds to it the glyph of every code of the PCF font that the
// size bytes at data hold, where its encodings table gives it a glyph and
// its charset (the CHARSET_REGISTRY and CHARSET_ENCODING properties;
// Unicode where it names none) a Unicode character: the glyph's metrics,
// compressed or not, and its bitmap in any of the format's paddings, bit
// orders and byte orders. Each table's own format word gives its byte
// order. The font's ascent and descent are FONT_ASCENT and FONT_DESCENT,
// else its BDF accelerators', else its accelerators', else its glyphs'
// largest. Its size is PIXEL_SIZE, else its ascent and descent: a
// pixel_size of 0 takes it, any other must be it. The face is then
// jfont_finish_file's to make.
//
// False, with SDL's error saying which table and why, and b let go, for:
// data beyond jfont_max_font_file; no PCF header, or more than 16 tables;
// a table that lies outside the file or inside the table of contents,
// that overlaps another or is one of a kind twice, or whose format word is
// not the table of contents' or not one that jfont reads; no metrics,
// bitmaps or encodings table; a table shorter than the counts it gives
// need; more glyphs than jfont_max_file_glyphs; a code of a glyph the font
// does not have; a glyph beyond jfont_max_glyph_side, or whose bitmap lies
// outside its table; a charset that jfont cannot map; or anything the
// builder refuses. What b allocates is what file_face.h says a face of n
// glyphs takes, n at most the codes of the encodings table, two bytes each.
bool jfont_read_pcf(const std::uint8_t* data, std::size_t size, int pixel_size, jfont_file_builder& b);
