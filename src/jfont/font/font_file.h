// Reading a font file into a face: BDF, PCF and gzip-compressed PCF by the
// library's own readers, any other file through FreeType where the library
// has it.
#pragma once

#include "font/source.h"

// Reads the font file at path into face, at pixel_size pixels where the
// file is scalable; false, with SDL's error naming the path and why.
bool jfont_read_font_file(const char* path, int pixel_size, jfont_face& face);
