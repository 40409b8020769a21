// Reading a font file into a face: BDF, PCF and gzip-compressed PCF by the
// library's own readers, any other file through FreeType where the library
// has it.
#pragma once

#include "font/source.h"

#include <cstddef>
#include <cstdint>

// Reads the font file at path into face, at pixel_size pixels: a BDF or
// PCF font (gzip-compressed or not) has one size, which pixel_size may
// leave to it (0) or must be; another font is FreeType's to read at that
// size. The whole file is read into memory, at most jfont_max_font_file
// bytes of it and as much again inflated; a face of its glyphs is made
// (jfont_finish_file), and what face held before is not freed. False, with
// SDL's error naming the path and why: no such file, not a regular file,
// too large, cut short or corrupt compressed data, anything its reader
// refuses, or memory that cannot be had.
//
// Memory, for a BDF or PCF font: the file's bytes; for a gzip file, the
// bytes its trailer says it inflates to and one more, and zlib's state
// (under 48 KiB); then, for a font of n glyphs, what file_face.h says a
// face of n takes, 800 bytes a glyph and 8704 more. A BDF font's n is at
// most its CHARS and one for each 48 bytes after that line, a PCF font's
// at most the codes of its encodings table, two bytes each; either's at
// most jfont_max_file_glyphs. No more than 64 MiB, 64 MiB, 48 KiB and
// 50 MiB, then, whatever the file says.
bool jfont_read_font_file(const char* path, int pixel_size, jfont_face& face);

// The same, of the size bytes at data that a font file holds: what
// jfont_read_font_file does once it has the file in memory. False, with
// SDL's error saying why (without a path).
bool jfont_read_font_data(const std::uint8_t* data, std::size_t size, int pixel_size, jfont_face& face);
