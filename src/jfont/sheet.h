// The loaded glyph sheet, shared by the loader and the print functions.
#pragma once

#include "glyph.h"

#include <SDL.h>

// Absent (null) until a sheet has been loaded, and after sdl_jfont_quit.
extern SDL_Surface* jfont_sheet;
// The full-width sheet, absent until one has been loaded.
extern SDL_Surface* jfont_kanji_sheet;
// Each changes whenever its sheet is freed, so that what was taken from one
// sheet (its own palette) is never applied to the next, which may reuse its
// address.
extern unsigned jfont_sheet_serial;
extern unsigned jfont_kanji_sheet_serial;

// Called, when set, with a sheet's id just before that sheet is freed, so
// that what was made from it (a renderer's textures) goes with it.
extern void (*jfont_on_sheet_freed)(jfont_sheet_id);

// A sheet read from the BMP file at path, its header checked first and black
// made transparent; null when the file cannot be read as a sheet, or when
// path names no regular file.
SDL_Surface* jfont_open_sheet(const char* path);

// The same from a stream that holds a BMP from where it stands; the stream
// is closed either way, and null gives null.
SDL_Surface* jfont_read_sheet(SDL_RWops* file);
