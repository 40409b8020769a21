// The glyph sheet's BMP header, checked against the file's size before
// SDL's loader sees the file.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>

// Bytes from the start of the file that the check reads: the file header
// and the info header up to its compression field.
inline constexpr std::size_t jfont_bmp_header_size = 34;

// Whether a file of file_size bytes that starts with these length bytes
// (fewer than jfont_bmp_header_size only when the file is shorter) is a BMP
// holding at least the pixel data its header claims.
bool jfont_bmp_holds_pixels(const unsigned char* header, std::size_t length,
                            std::int64_t file_size);

// The stream, back where it was, when it holds such a BMP from where it is;
// otherwise closes it and gives null. Null gives null.
jfont_stream* jfont_checked_bmp(jfont_stream* file);
