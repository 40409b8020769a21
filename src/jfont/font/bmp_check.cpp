// Refuses BMP headers that claim more pixels than their file holds.
//
// NOTE: SDL's loader allocates and clears the whole image that the header
// claims before it reads one pixel, so 118 bytes that claim 60000 x 60000
// pixels at 32 bits make it take 14 GB and many seconds before it fails.
// The check is not stricter than the loader where the loader works: a file
// that it refuses is one that the loader fails on too, or would spend
// gigabytes on. Two kinds that SDL may still hand back are refused: RLE data
// that claims more pixels than the bound below, and a header whose height
// times row size overflows an int, for which SDL 2.26 gives a blank surface
// instead of failing (127 x 27,045,809 pixels at 8 bits: 3.4 GB, and seconds).
#include "font/bmp_check.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::uint32_t bi_rle8 = 1;
constexpr std::uint32_t bi_rle4 = 2;
constexpr std::uint32_t core_header = 12; // OS/2 BITMAPCOREHEADER
constexpr std::uint32_t info_header = 40; // BITMAPINFOHEADER; V4 and V5 extend it

std::uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }

std::uint32_t le32(const unsigned char* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// NOTE: RLE data can cover any image: an end-of-bitmap escape leaves the
// rest blank. So it is only bounded, generously: a 4-byte delta escape
// skips at most 255 x 255 pixels, a 2-byte run draws at most 255.
std::int64_t rle_pixel_bound(std::int64_t data_bytes)
{
    const std::int64_t n = std::min<std::int64_t>(data_bytes, std::int64_t{1} << 40);
    return n / 4 * (255 * 255) + n % 4 / 2 * 255;
}

// Whether data_bytes hold rows of width pixels of the given bits each, as
// the loader reads them: each row padded to 4 bytes, except that it reads
// only the bytes of pixels in the last row of a 1, 2 or 4-bit image.
bool holds_rows(std::int64_t width, std::int64_t rows, std::uint32_t bits,
                std::int64_t data_bytes)
{
    // The loader reads 15 bits a pixel as 16; 0 bits is refused by it anyway.
    const std::int64_t pixel_bits =
        bits < 8 ? std::max<std::uint32_t>(bits, 1) : (bits + 7) / 8 * 8;
    const std::int64_t row_bytes = (width * pixel_bits + 31) / 32 * 4;
    const std::int64_t last_row = bits < 8 ? (width * pixel_bits + 7) / 8 : row_bytes;
    if (last_row > data_bytes)
        return false;
    return rows - 1 <= (data_bytes - last_row) / row_bytes; // no product to overflow
}

} // namespace

jfont_bmp_verdict jfont_check_bmp(const unsigned char* header, std::size_t length,
                                  std::int64_t file_size)
{
    using enum jfont_bmp_verdict;
    if (length < 18 || header[0] != 'B' || header[1] != 'M')
        return not_bmp;
    const std::uint32_t data_offset = le32(header + 10);
    const std::uint32_t header_size = le32(header + 14);

    std::int64_t width, height;
    std::uint32_t bits, compression = 0;
    if (header_size == core_header) {
        if (length < 26)
            return not_bmp;
        width = le16(header + 18); // unsigned in this header
        height = le16(header + 20);
        bits = le16(header + 24);
    } else if (header_size >= info_header) {
        if (length < 34)
            return not_bmp;
        width = static_cast<std::int32_t>(le32(header + 18));
        height = static_cast<std::int32_t>(le32(header + 22));
        bits = le16(header + 28);
        compression = le32(header + 30);
    } else {
        return not_bmp; // the loader reads no size from such a header
    }
    // A negative height means top-down rows.
    const std::int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || rows == 0 || rows > std::numeric_limits<std::int32_t>::max())
        return bad_size;
    if (file_size < data_offset)
        return truncated;
    const std::int64_t data_bytes = file_size - data_offset;

    if (compression == bi_rle8 || compression == bi_rle4)
        return width * rows <= rle_pixel_bound(data_bytes) ? holds : truncated;
    return holds_rows(width, rows, bits, data_bytes) ? holds : truncated;
}

jfont_stream* jfont_checked_bmp(jfont_stream* file, jfont_bmp_verdict* verdict)
{
    jfont_bmp_verdict seen = jfont_bmp_verdict::not_bmp;
    if (verdict)
        *verdict = seen;
    if (!file)
        return nullptr;
    // The loader reads from the stream's position on, so the check does too.
    const std::int64_t start = jfont_stream_seek(file, 0, SEEK_CUR);
    const std::int64_t end = jfont_stream_seek(file, 0, SEEK_END);
    unsigned char header[jfont_bmp_header_size];
    std::int64_t got = -1;
    if (start >= 0 && end >= start && jfont_stream_seek(file, start, SEEK_SET) == start)
        got = jfont_stream_read(file, header, sizeof header);
    if (got >= 0)
        seen = jfont_check_bmp(header, static_cast<std::size_t>(got), end - start);
    if (verdict)
        *verdict = seen;
    if (seen != jfont_bmp_verdict::holds || jfont_stream_seek(file, start, SEEK_SET) != start) {
        jfont_stream_close(file);
        return nullptr;
    }
    return file;
}
