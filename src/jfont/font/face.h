// Reading a glyph sheet into a face: the file checked and read, black made
// transparent, and every cell's ink and the face's colours worked out, once,
// as it loads. Each failure says why in SDL's error. And what every face
// shares: its generation, and letting it go.
#pragma once

#include "font/source.h"

#include <cstdint>
#include <span>

// The grid of a face's sheet: 40 x 6 cells of the byte sheet (face 0),
// 94 x 94 of the full-width one (face 1).
jfont_grid jfont_grid_of(int id);

// The sheet at path for the face id, its header checked first and black
// made transparent; or null with SDL's error naming path and why: no such
// file, not a regular file, not a BMP, one that ends before its pixels, one
// that SDL cannot read, or (a full-width sheet) smaller than its grid.
SDL_Surface* jfont_open_sheet(const char* path, int id);

// The same from a stream that holds a BMP from where it stands, closed
// either way (null gives null), with no size asked for; the error names
// no file.
SDL_Surface* jfont_read_sheet(jfont_stream* file);

// Makes face the sheet's, which it takes (null: the face is absent), in
// the grid of sheet id, each cell's ink in bits (room for every cell of the
// grid), with a generation of its own; frees what the face held.
void jfont_set_sheet(jfont_face& face, int id, SDL_Surface* sheet, std::span<std::uint64_t> bits);

// Frees what the face holds, its sheet or its file: the face is absent,
// with a new generation. Safe when it is. A sheet's room for its cells stays.
void jfont_clear_face(jfont_face& face);

// A generation that no face has had: each face has a new one whenever it
// changes, in every font, on any thread.
std::uint64_t jfont_new_generation();
