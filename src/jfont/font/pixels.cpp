// Reading a sheet's pixels.
#include "font/pixels.h"

#include <cstring>

Uint32 jfont_raw_pixel(const SDL_Surface* s, int x, int y)
{
    const int bytes = jfont_bytes_per_pixel(s);
    // The pitch counts bytes, not pixels, so rows with padding at their end are still stepped over
    // correctly.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bytes;
    switch (bytes) {
    case 1: return p[0];
    case 2: {
        Uint16 v;
        // Copied rather than cast, so p needs no alignment; the value comes out in the host's byte
        // order.
        std::memcpy(&v, p, 2);
        return v;
    }
    case 3:
        // Bytes 11 22 33 (hex) give 0x332211 on a little-endian host and 0x112233 on a big-endian
        // one.
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? p[0] | p[1] << 8 | p[2] << 16
                                               : p[2] | p[1] << 8 | p[0] << 16;
    default: {
        Uint32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

jfont_pixel_reader::jfont_pixel_reader(const SDL_Surface* s)
    : surface(s), keyed(false), key(0), alpha_mask(jfont_alpha_mask(s))
{
    keyed = jfont_get_key(s, &key);
}

Uint32 jfont_argb_of(const jfont_sheet_face& face, const jfont_pixel_reader& reader, Uint32 raw)
{
    if (!reader.inked(raw))
        return 0;
    Uint8 r, g, b, a;
    if (face.own_count > 0) {
        // An index past the palette's entries reads as black, which the next line makes opaque:
        // 0xFF000000, not the key's 0.
        const SDL_Color c = raw < Uint32(face.own_count) ? face.own[raw] : SDL_Color{0, 0, 0, 0};
        r = c.r, g = c.g, b = c.b, a = SDL_ALPHA_OPAQUE;
    } else {
        jfont_get_rgba(reader.surface, raw, &r, &g, &b, &a);
        if (!reader.alpha_mask)
            a = SDL_ALPHA_OPAQUE;
    }
    return Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | b;
}
