// A font file read whole into memory, inflated if it is gzip, and handed to
// the reader that its first bytes call for: BDF, PCF, or FreeType for any
// other. Every error names the path first.
#include "font/font_file.h"

#include "font/bdf.h"
#include "font/file_face.h"
#include "font/freetype.h"
#include "font/gzip.h"
#include "font/pcf.h"
#include "font/sheet_file.h"

#include <cstring>

namespace {

void prefix_error(const char* path)
{
    char reason[256];
    std::strncpy(reason, SDL_GetError(), sizeof reason - 1);
    reason[sizeof reason - 1] = '\0';
    SDL_SetError("%s: %s", path, reason);
}

bool starts_with(const std::uint8_t* data, std::size_t size, const char* magic)
{
    const std::size_t n = std::strlen(magic);
    return size >= n && std::memcmp(data, magic, n) == 0;
}

// The whole of the file at path, in memory from jfont_allocate; null with
// SDL's error naming the path and why.
std::uint8_t* read_whole(const char* path, std::size_t& size)
{
    jfont_stream* file = jfont_open_file(path);
    if (!file)
        return nullptr; // SDL names the path and says why
    const std::int64_t end = jfont_stream_seek(file, 0, SEEK_END);
    std::uint8_t* data = nullptr;
    if (end < 0 || jfont_stream_seek(file, 0, SEEK_SET) != 0) {
        SDL_SetError("%s: cannot be read", path);
    } else if (std::uint64_t(end) > jfont_max_font_file) {
        SDL_SetError("%s: larger than the %lu bytes of a font file that jfont reads", path,
                     static_cast<unsigned long>(jfont_max_font_file));
    } else if (end == 0) {
        SDL_SetError("%s: an empty file", path);
    } else if ((data = static_cast<std::uint8_t*>(jfont_allocate(std::size_t(end)))) == nullptr) {
        prefix_error(path);
    } else {
        std::size_t got = 0;
        while (got < std::size_t(end)) {
            const std::int64_t n = jfont_stream_read(file, data + got, std::size_t(end) - got);
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        if (got < std::size_t(end)) {
            SDL_SetError("%s: cannot be read: it ends after %lu of its %lu bytes", path,
                         static_cast<unsigned long>(got), static_cast<unsigned long>(end));
            jfont_release(data);
            data = nullptr;
        }
    }
    jfont_stream_close(file);
    size = data ? std::size_t(end) : 0;
    return data;
}

} // namespace

bool jfont_read_font_data(const std::uint8_t* data, std::size_t size, int pixel_size, jfont_face& face)
{
    std::uint8_t* inflated = nullptr;
    if (jfont_is_gzip(data, size)) {
        std::size_t inflated_size = 0;
        if (!jfont_inflate_gzip(data, size, &inflated, &inflated_size))
            return false;
        data = inflated, size = inflated_size;
    }
    jfont_file_builder b;
    bool ok;
    if (starts_with(data, size, "STARTFONT"))
        ok = jfont_read_bdf(data, size, pixel_size, b);
    else if (starts_with(data, size, "\1fcp"))
        ok = jfont_read_pcf(data, size, pixel_size, b);
    else
        ok = jfont_read_freetype(data, size, pixel_size, b);
    jfont_release(inflated);
    // The readers let the builder go when they fail, and finishing does either way.
    return ok && jfont_finish_file(b, face);
}

bool jfont_read_font_file(const char* path, int pixel_size, jfont_face& face)
{
    std::size_t size = 0;
    std::uint8_t* data = read_whole(path, size);
    if (!data)
        return false;
    const bool ok = jfont_read_font_data(data, size, pixel_size, face);
    jfont_release(data);
    if (!ok)
        prefix_error(path);
    return ok;
}
