// Reading a glyph sheet into a face: the file checked and read, black made
// transparent, and every cell's ink and the face's colours worked out, once,
// as it loads. Each failure says why in SDL's error.
#pragma once

#include "font/source.h"

#include <cstdint>
#include <span>

// The grid of a face's sheet: 40 x 6 cells of the byte sheet, 94 x 94 of
// the full-width one.
jfont_grid jfont_grid_of(jfont_face_id id);

// The sheet at path for the face id, its header checked first and black
// made transparent; or null with SDL's error naming path and why: no such
// file, not a regular file, not a BMP, one that ends before its pixels, one
// that SDL cannot read, or (a full-width sheet) smaller than its grid.
SDL_Surface* jfont_open_sheet(const char* path, jfont_face_id id);

// The same from a stream that holds a BMP from where it stands, closed
// either way (null gives null), with no size asked for; the error names
// no file.
SDL_Surface* jfont_read_sheet(jfont_stream* file);

// Where a face's per-cell data lives: room for every cell of its grid.
struct jfont_face_storage {
    std::span<std::uint64_t> bits;
};

// Makes face of sheet, which it takes (null: the face is absent), in the
// grid of id, its cells' data in storage, with a generation of its own;
// frees the sheet it held.
void jfont_set_face(jfont_face& face, jfont_face_id id, SDL_Surface* sheet,
                    const jfont_face_storage& storage);

// Frees the face's sheet: the face is absent. Safe when it is.
void jfont_clear_face(jfont_face& face);
