// Building a face of a font file from what a reader finds in it: glyph by
// glyph, each checked against the limits, then packed into one block of
// memory that the face owns. The readers (BDF, PCF, FreeType) know nothing
// of how a face is kept, and the face nothing of any file format.
#pragma once

#include "font/source.h"

#include <cstddef>
#include <cstdint>

// Bounds that a reader holds a file to before it allocates anything.
inline constexpr std::size_t jfont_max_font_file = std::size_t{64} << 20; // bytes of a file, or of one inflated
inline constexpr int jfont_max_font_metric = 127; // an ascent, a descent, an offset, in pixels

// What is being built: the glyphs added so far, in an allocation of their
// own until the face is made.
struct jfont_file_builder {
    struct added {
        char32_t code;
        std::uint32_t order; // of adding: the first of a character is kept
        std::uint32_t rows;  // where its rows start in bitmaps
        std::int16_t bottom;   // its bottom row above the baseline
        std::int8_t left;      // as in jfont_file_glyph
        std::uint8_t w, h, advance;
    };
    added* glyphs = nullptr;
    std::uint8_t* bitmaps = nullptr;
    int capacity = 0;     // glyphs that may be added
    int count = 0;
    std::size_t bytes = 0; // of bitmaps, in use
    int ascent = 0, descent = 0;
    bool grow = false; // the ascent and descent grow to hold every glyph
};

// Memory: begun with n glyphs, a builder holds at most 148 bytes a glyph
// (its record, and its rows at the largest a glyph's may be), and the face
// that finishing makes at most 652 bytes a glyph and 8704 more (each
// glyph's record and rows, and the map: two bytes for each block of 256
// characters up to U+10FFFF, and 512 for each block that holds a glyph):
// 800 bytes a glyph and 8704 more in all, at most 52 436 704 bytes for
// jfont_max_file_glyphs.
//
// Starts a face of at most glyphs glyphs (1 to jfont_max_file_glyphs), of
// a font that rises ascent pixels above the baseline and falls descent
// below it (0 to jfont_max_font_metric each, not both 0 once the glyphs are
// in). Its glyphs may reach beyond, by up to jfont_max_font_metric pixels;
// with grow, the face's ascent and descent grow to hold them instead, as a
// font's metrics may leave out what rises above them, so that a reader
// that finds a glyph's extent only by making it need not make it twice.
// False, with SDL's error saying why, for counts out of range or memory
// that cannot be had.
bool jfont_begin_file(jfont_file_builder& b, int glyphs, int ascent, int descent, bool grow = false);

// Adds the glyph of the character c (a Unicode code point): advance pixels
// wide (0 to 255), its box w x h pixels (0 to jfont_max_glyph_side each),
// its left edge left pixels right of the pen, its bottom row bottom pixels
// above the baseline (BDF's BBX); and its rows: h rows of (w + 7) / 8
// bytes, the first at rows and each stride bytes after the last, its
// leftmost pixel the high bit of a row's first byte (BDF's order, and
// PCF's with its bits most significant first). False, with SDL's error
// saying why, for a glyph beyond those limits, an offset beyond
// jfont_max_font_metric, a character beyond U+10FFFF, or more glyphs than
// begun with.
bool jfont_add_glyph(jfont_file_builder& b, char32_t c, int advance, int w, int h, int left, int bottom,
                     const std::uint8_t* rows, std::size_t stride);

// Makes the face of the glyphs added, the first of a character where the
// file holds one twice, and lets the builder go; false, with SDL's error
// saying why, for a file with no glyph, an ascent or descent beyond the
// limits, a glyph that lies too far from its line, or memory that cannot
// be had.
bool jfont_finish_file(jfont_file_builder& b, jfont_face& face);

// Lets the builder go, for a file that failed.
void jfont_abandon_file(jfont_file_builder& b);

// Frees what a file face holds.
void jfont_free_file(jfont_file_face& file);
