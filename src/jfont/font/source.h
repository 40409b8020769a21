// A font's glyph source: its faces, each a sheet or a font file, with
// everything worked out as it loads (each glyph's ink, its box and advance,
// the colours a sheet was loaded with), the font's metrics, and for each
// face a generation that is new whenever the face is. Nothing here changes
// while a font draws, so the targets only read it; each target keeps its
// own cache of what it makes from a face, and makes it again when the
// face's generation moves on.
#pragma once

#include "font/bitmaps.h"
#include "font/glyph.h"
#include "platform/platform.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

// How a sheet's blits draw its ink (worked out as it loads): whether the
// cells' ink bitmaps draw it as well as its blits do, every inked pixel one
// value.
struct jfont_face_ink {
    bool masked = false;                 // every inked pixel is drawn in one value
    bool indexed = false;                // the ink is palette indices, not a raw colour
    std::array<std::uint64_t, 4> used{}; // the indices that its ink uses (indexed)
    int count = 0;                       // how many indices, or raw values: 0 or 1 (true colour)
    Uint32 value = 0;                    // the lowest of them, or the raw ink value
};

// A sheet: cells of cell_w x cell_h pixels in a grid, each one advance wide.
struct jfont_sheet_face {
    SDL_Surface* surface = nullptr;    // the sheet as loaded, its key set
    jfont_grid grid{};
    int cell_w = jfont_cell, cell_h = jfont_cell;
    bool whole = false;                // every cell of the grid lies inside the surface
    std::array<SDL_Color, 256> own{};  // its palette
    int own_count = 0;                 // entries of it; 0 for a true-colour sheet
    bool white = false;                // every inked pixel its cells draw is opaque white
    jfont_face_ink ink;                // how its blits draw its ink
    std::span<std::uint64_t> bits;     // per cell: its ink, a bit a pixel (bitmaps.h)
};

// A glyph of a font file: its box, where it lies, and its advance.
struct jfont_file_glyph {
    std::uint32_t rows = 0;  // where its rows start in the face's bitmap bytes
    std::int8_t left = 0;    // its box's left edge from the pen, in pixels
    std::int8_t top = 0;     // its box's top row below the face's top line (ascent above the baseline)
    std::uint8_t w = 0, h = 0;
    std::uint8_t advance = 0;
};

// The most glyphs a file may hold (each at most jfont_max_glyph_side
// across and down, bitmaps.h): what the store and the textures are sized for.
inline constexpr int jfont_max_file_glyphs = 65535;

// A font file: its glyphs, their rows, and the map from a character to a
// glyph, all in one block of memory that the face owns.
struct jfont_file_face {
    std::span<const jfont_file_glyph> glyphs;
    const std::uint8_t* bitmaps = nullptr; // rows of bytes, bit c of byte b for column 8b + c
    // The map: the block of 256 characters that c >> 8 is, then c's entry
    // in it: a glyph's index + 1, or 0 where the file has none.
    std::span<const std::uint16_t> blocks; // per block of the characters up to the file's last: its entries' block + 1, or 0
    std::span<const std::uint16_t> entries;
    int box_w = 0, box_h = 0;  // the largest glyph's: a cell of the store and the textures
    void* memory = nullptr;    // what holds all of it

    // The glyph that character c draws, or -1.
    int glyph_of(char32_t c) const
    {
        const std::size_t block = c >> 8;
        if (block >= blocks.size() || !blocks[block])
            return -1;
        return int(entries[std::size_t(blocks[block] - 1) * 256 + (c & 0xFF)]) - 1;
    }

    // Glyph g's rows, bit c for its column c.
    jfont_wide_rows rows_of(const jfont_file_glyph& g) const
    {
        jfont_wide_rows out;
        out.w = g.w, out.h = g.h;
        const int bytes = (g.w + 7) / 8;
        const std::uint8_t* p = bitmaps + g.rows;
        for (int r = 0; r < g.h; ++r, p += bytes) {
            std::uint64_t v = 0;
            for (int b = 0; b < bytes; ++b)
                v |= std::uint64_t{p[b]} << (8 * b);
            out.rows[std::size_t(r)] = v;
        }
        return out;
    }
};

enum class jfont_face_kind : std::uint8_t { none, sheet, file };

// One face: a sheet or a file, with the font's metrics where it sits.
struct jfont_face {
    jfont_face_kind kind = jfont_face_kind::none;
    std::uint64_t generation = 0; // new with every sheet or file, in every font: what caches compare
    int ascent = jfont_cell;      // pixels of its glyphs above the baseline
    int descent = 0;              // and below it
    int drop = 0;                 // its top line below the font's, which the tallest face gives
    jfont_sheet_face sheet;
    jfont_file_face file;

    bool present() const { return kind != jfont_face_kind::none; }
    // A glyph's advance, in pixels.
    int advance_of(int index) const
    {
        return kind == jfont_face_kind::file ? file.glyphs[std::size_t(index)].advance : sheet.cell_w;
    }
};

struct jfont_source {
    std::array<jfont_face, jfont_max_faces> faces;
    int count = 0;           // faces in use, from the first
    bool sheets = false;     // a font of sheets: face 0 the byte sheet, face 1 the full-width one
    int ascent = jfont_cell; // the font's: the tallest face's, and the deepest descent
    int descent = 0;
    int line() const { return ascent + descent; } // a line's height, in pixels
};

// The sheet's cell of the glyph in its pixels, cut where the sheet ends, as
// a blit from the sheet cuts it: empty (w or h 0) when it lies beyond.
inline jfont_rect jfont_cell_rect(const jfont_sheet_face& sheet, int index)
{
    const int x = sheet.grid.column_of(index) * sheet.cell_w, y = sheet.grid.row_of(index) * sheet.cell_h;
    if (sheet.whole)
        return {x, y, sheet.cell_w, sheet.cell_h};
    const int w = sheet.surface->w - x, h = sheet.surface->h - y;
    return {x, y, w < 0 ? 0 : w < sheet.cell_w ? w : sheet.cell_w, h < 0 ? 0 : h < sheet.cell_h ? h : sheet.cell_h};
}
