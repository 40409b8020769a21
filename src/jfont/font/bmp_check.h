// A sheet's BMP header, checked against the file's size before SDL's
// loader sees the file.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>

// Bytes from the start of the file that the check reads: the file header
// and the info header up to its compression field.
inline constexpr std::size_t jfont_bmp_header_size = 34;

enum class jfont_bmp_verdict : std::uint8_t {
    holds,     // a BMP that holds at least the pixel data its header claims
    not_bmp,   // no BMP header, or one that the loader reads no size from
    bad_size,  // a width or height of 0, or beyond what the loader takes
    truncated, // fewer bytes than the pixels the header claims
};

// What a file of file_size bytes is that starts with these length bytes
// (fewer than jfont_bmp_header_size only when the file is shorter).
jfont_bmp_verdict jfont_check_bmp(const unsigned char* header, std::size_t length,
                                  std::int64_t file_size);

inline bool jfont_bmp_holds_pixels(const unsigned char* header, std::size_t length,
                                   std::int64_t file_size)
{
    return jfont_check_bmp(header, length, file_size) == jfont_bmp_verdict::holds;
}

// The stream, back where it was, when it holds such a BMP from where it is;
// otherwise closes it and gives null, and what it is in verdict (when not
// null). Null gives null.
jfont_stream* jfont_checked_bmp(jfont_stream* file, jfont_bmp_verdict* verdict = nullptr);
