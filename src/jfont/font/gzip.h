// Inflating a gzip-compressed font file (Debian ships PCF fonts as
// .pcf.gz) in memory. gzip_zlib.cpp does it with zlib; gzip_none.cpp,
// for a jfont built without zlib, refuses every such file. CMake builds
// the one that fits.
#pragma once

#include <cstddef>
#include <cstdint>

// Whether data begins as gzip does (1f 8b).
inline bool jfont_is_gzip(const std::uint8_t* data, std::size_t size)
{
    return size >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}

// Inflates the one gzip member that the size bytes at data hold into
// memory from jfont_allocate, which *out then holds (the caller releases
// it), *out_size bytes long. The memory is what the member's trailer says
// it inflates to, and that is refused beyond jfont_max_font_file: a member
// that inflates to more than its trailer says is refused as it passes it.
// False, with SDL's error saying why, for data that is not gzip, is cut
// short, is corrupt or has bytes after its member, for too much, or for
// memory that cannot be had.
bool jfont_inflate_gzip(const std::uint8_t* data, std::size_t size, std::uint8_t** out,
                        std::size_t* out_size);
