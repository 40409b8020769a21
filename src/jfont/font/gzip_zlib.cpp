// gzip through zlib, its memory jfont's. The member's trailer gives the
// size it inflates to (modulo 2^32), which zlib checks as it finishes: the
// output is allocated at that size once, with a byte to spare, and a member
// that fills the spare byte inflates to more than it says, and is refused
// there rather than followed as far as it goes.
#include "font/gzip.h"

#include "font/file_face.h"
#include "platform/platform.h"

#include <zlib.h>

#include <limits>

namespace {

constexpr std::size_t header_bytes = 10, trailer_bytes = 8;
constexpr int gzip_only = 16 + MAX_WBITS; // inflateInit2's window bits: a gzip wrapper, no other

voidpf allocate(voidpf, uInt items, uInt size)
{
    if (size && items > std::numeric_limits<std::size_t>::max() / size)
        return Z_NULL;
    return jfont_allocate(std::size_t(items) * size);
}

void release(voidpf, voidpf p) { jfont_release(p); }

std::uint32_t le32(const std::uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

bool refuse(const char* why)
{
    SDL_SetError("%s", why);
    return false;
}

} // namespace

bool jfont_inflate_gzip(const std::uint8_t* data, std::size_t size, std::uint8_t** out, std::size_t* out_size)
{
    *out = nullptr;
    *out_size = 0;
    if (!jfont_is_gzip(data, size))
        return refuse("not gzip data");
    if (size < header_bytes + trailer_bytes)
        return refuse("a gzip file cut short");
    if (size > jfont_max_font_file) { // and so within zlib's unsigned int
        SDL_SetError("a gzip file of %lu bytes, beyond the %lu that jfont reads",
                     static_cast<unsigned long>(size), static_cast<unsigned long>(jfont_max_font_file));
        return false;
    }
    const std::uint32_t claimed = le32(data + size - 4);
    if (claimed > jfont_max_font_file) {
        SDL_SetError("a gzip file whose trailer says it inflates to %lu bytes, beyond the %lu that jfont reads",
                     static_cast<unsigned long>(claimed), static_cast<unsigned long>(jfont_max_font_file));
        return false;
    }
    const std::size_t room = std::size_t(claimed) + 1; // the spare byte
    auto* to = static_cast<std::uint8_t*>(jfont_allocate(room));
    if (!to)
        return false; // SDL says why

    z_stream z{};
    z.zalloc = allocate;
    z.zfree = release;
    z.next_in = const_cast<Bytef*>(data); // NOTE: zlib's older headers lack const
    z.avail_in = uInt(size);
    z.next_out = to;
    z.avail_out = uInt(room);
    if (inflateInit2(&z, gzip_only) != Z_OK) {
        jfont_release(to);
        return refuse(z.msg ? z.msg : "zlib cannot begin: out of memory");
    }
    const int status = inflate(&z, Z_FINISH);
    const bool ended = status == Z_STREAM_END;
    const std::size_t inflated = z.total_out;
    bool ok = false;
    if (ended && z.avail_in == 0)
        ok = true;
    else if (ended)
        SDL_SetError("a gzip file with %lu bytes after its end", static_cast<unsigned long>(z.avail_in));
    else if (status == Z_DATA_ERROR)
        SDL_SetError("corrupt gzip data: %s", z.msg ? z.msg : "zlib cannot read it");
    else if (status == Z_MEM_ERROR)
        SDL_SetError("out of memory to inflate a gzip file");
    else if (z.avail_out == 0)
        SDL_SetError("a gzip file that inflates to more than the %lu bytes its trailer says",
                     static_cast<unsigned long>(claimed));
    else
        SDL_SetError("a gzip file cut short");
    inflateEnd(&z);
    if (!ok) {
        jfont_release(to);
        return false;
    }
    *out = to;
    *out_size = inflated;
    return true;
}
