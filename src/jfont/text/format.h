// Formatting a print call's text: printf-style into one fixed buffer, the
// first stage of every print and measuring function.
#pragma once

#include <cstdarg>
#include <cstddef>

// The formatted text, terminator included: a whole speech for the UTF-8 and
// box functions, a line's worth for the byte functions, as they always had.
inline constexpr int jfont_buffer_size = 4096;
inline constexpr int jfont_byte_text_size = 1024;

using jfont_buffer = char[jfont_buffer_size];

// Formats like vsnprintf; output that does not fit is cut at 1023 bytes, and a
// NULL format or a formatting error gives the empty text.
void jfont_format(jfont_buffer& out, const char* format, va_list args);

// Like jfont_format, for UTF-8 text, cut at 4095 bytes: the cut ends before
// the character that it would halve.
void jfont_format_utf8(jfont_buffer& out, const char* format, va_list args);

// Cuts the UTF-8 text that fills out, a buffer of size bytes, where it was
// cut to fit: back to the lead byte of its last character when the cut
// left only the start of it (a lead byte and the continuation bytes in
// range for it up to the terminator). A malformed tail stays as it is, to
// be drawn as malformed.
void jfont_cut_utf8(char* out, std::size_t size);

// Copies the UTF-8 text (null as the empty text) into out, cut as
// jfont_format_utf8 cuts it; nothing is read past its terminator.
void jfont_copy_utf8(jfont_buffer& out, const char* text);
