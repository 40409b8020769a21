// Reading a font through FreeType, where jfont is built with it: outline
// fonts (TrueType, OpenType) and bitmap fonts in the formats that FreeType
// opens (OpenType bitmaps, BDF and PCF among them, though jfont reads BDF
// and PCF itself), set at one pixel size, one bit a pixel. Built without
// FreeType, the reader refuses every font.
#pragma once

#include "font/file_face.h"

#include <cstddef>
#include <cstdint>

// The pixel sizes that a font is set at: its em, which its glyphs fill at
// most, within the largest glyph a face holds.
inline constexpr int jfont_min_pixel_size = 4;
inline constexpr int jfont_max_pixel_size = jfont_max_glyph_side;

// Begins b and adds to it the glyph of every character of the font that
// the size bytes at data hold (at most jfont_max_font_file), set at
// pixel_size pixels (jfont_min_pixel_size to jfont_max_pixel_size; a font
// of bitmaps alone must have bitmaps of that size): the characters of its
// Unicode character map, or for a BDF or PCF font, its codes read as
// Unicode by its charset (encodings.h), JIS ones among them. A
// gzip-compressed font is refused: it is inflated before it is read.
// The font's ascent and descent are its own at that size, grown where a
// glyph reaches beyond them. The face is then jfont_finish_file's to make.
// False, with SDL's error saying why (FreeType's reason where it has one),
// for a font that FreeType cannot open or set at that size, a charset that
// jfont cannot map, a glyph that FreeType cannot load or that is more than
// one bit a pixel, more characters than jfont_max_file_glyphs, a glyph
// beyond the builder's limits, or memory that cannot be had, FreeType's
// included (whatever FreeType would have done without it); b is then let
// go. From any thread: each call
// has a FreeType of its own, whose memory is jfont_allocate's.
bool jfont_read_freetype(const std::uint8_t* data, std::size_t size, int pixel_size,
                         jfont_file_builder& b);
