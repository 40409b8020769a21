// gzip for a jfont built without zlib: a compressed font is refused.
#include "font/gzip.h"

#include "platform/platform.h"

bool jfont_inflate_gzip(const std::uint8_t*, std::size_t, std::uint8_t** out, std::size_t* out_size)
{
    *out = nullptr;
    *out_size = 0;
    SDL_SetError("a gzip-compressed font, and jfont was built without zlib");
    return false;
}
