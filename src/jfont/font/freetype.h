// Reading a font that is neither BDF nor PCF, through FreeType where jfont
// is built with it; built without it, freetype_none.cpp refuses every one.
#pragma once

#include "font/file_face.h"

#include <cstddef>
#include <cstdint>

// Begins b and adds to it the glyphs of the font that the size bytes at
// data hold, set at pixel_size pixels; false, with SDL's error saying why,
// and b let go, for a font that cannot be read so.
bool jfont_read_freetype(const std::uint8_t* data, std::size_t size, int pixel_size, jfont_file_builder& b);
