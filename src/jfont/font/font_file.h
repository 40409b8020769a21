// Reading a font file into a face: BDF, PCF and gzip-compressed PCF by the
// library's own readers, any other file through FreeType where the library
// has it.
#pragma once

#include "font/source.h"

// Reads the font file at path into face, at pixel_size pixels: a BDF or
// PCF font (gzip-compressed or not) has one size, which pixel_size may
// leave to it (0) or must be; another font is FreeType's to read at that
// size. The whole file is read into memory, at most jfont_max_font_file
// bytes of it and as much again inflated; a face of its glyphs is made
// (jfont_finish_file), and what face held before is not freed. False, with
// SDL's error naming the path and why: no such file, not a regular file,
// too large, cut short or corrupt compressed data, anything its reader
// refuses, or memory that cannot be had.
bool jfont_read_font_file(const char* path, int pixel_size, jfont_face& face);
