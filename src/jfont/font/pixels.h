// Reading a sheet's pixels as SDL's blits read them: raw values, which of
// them are ink (not the key), and the colour that a raw value shows.
#pragma once

#include "font/source.h"

// The raw value of the pixel at (x, y) of s, which the caller has locked.
Uint32 jfont_raw_pixel(const SDL_Surface* s, int x, int y);

// How a face's raw values read: its key, whether it has one, its alpha mask.
struct jfont_pixel_reader {
    const SDL_Surface* surface;
    bool keyed;
    Uint32 key;
    Uint32 alpha_mask;

    explicit jfont_pixel_reader(const SDL_Surface* s);

    // Whether the raw value is drawn: not the key, as SDL compares it,
    // which leaves alpha out.
    bool inked(Uint32 raw) const { return !keyed || ((raw ^ key) & ~alpha_mask) != 0; }
};

// The ARGB8888 value that a blit of the face's raw value shows in the
// colours it was loaded with: 0 for the key; a palettised face's entry
// opaque; a true-colour face's colour, with its alpha where it has some.
Uint32 jfont_argb_of(const jfont_sheet_face& face, const jfont_pixel_reader& reader, Uint32 raw);
