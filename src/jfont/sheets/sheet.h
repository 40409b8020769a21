// Loading and freeing a sheet with everything made from it (its record,
// record.h), and colouring its glyphs through its palette.
#pragma once

#include "platform/platform.h"
#include "sheets/record.h"

// Loads the sheet at path into sheet, in place of the one it holds; false
// when the file cannot be read as a sheet, and sheet then holds none.
bool jfont_load_sheet(jfont_sheet_record& sheet, const char* path);

// Frees the sheet and everything made from it, then makes surface (which
// may be null) the sheet, in the colours it holds now.
void jfont_take_sheet(jfont_sheet_record& sheet, SDL_Surface* surface);

// Frees the sheet and everything made from it; safe when it holds none.
void jfont_free_sheet(jfont_sheet_record& sheet);

// A sheet read from the BMP file at path, its header checked first and
// black made transparent; null when the file cannot be read as a sheet, or
// when path names no regular file. The same from a stream that holds a BMP
// from where it stands, which is closed either way (null gives null).
SDL_Surface* jfont_open_sheet(const char* path);
SDL_Surface* jfont_read_sheet(jfont_stream* file);

// Colours the sheet's ink (every palette entry but the key's) in ink, or
// gives it back its own colours for null, with its scaled cells; false when
// the sheet has no palette or SDL could not set it.
bool jfont_colour_sheet(jfont_sheet_record& sheet, const SDL_Color* ink);

// Colours the sheet's ink for a while, as a call's markup does, in ink, or
// gives it back the colour that sdl_jfont_color left it in for null; of its
// scaled cells only those at scale, which alone the call draws. False when
// the sheet has no palette or SDL could not set it.
bool jfont_ink_sheet(jfont_sheet_record& sheet, const SDL_Color* ink, int scale);

// Destroys the sheet's textures on the renderer of slot; with destroy
// false only forgets them, for a renderer that SDL has destroyed with them.
void jfont_drop_textures(jfont_sheet_record& sheet, int slot, bool destroy);
