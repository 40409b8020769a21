// Formatting a print call's text: printf-style into one fixed buffer, the
// first stage of every print and measuring function.
#pragma once

#include <cstdarg>

inline constexpr int jfont_buffer_size = 1024; // the formatted text, terminator included

using jfont_buffer = char[jfont_buffer_size];

// Formats like vsnprintf; output that does not fit is cut at 1023 bytes, and a
// NULL format or a formatting error gives the empty text.
void jfont_format(jfont_buffer& out, const char* format, va_list args);

// Like jfont_format, for UTF-8 text: output cut at 1023 bytes ends before the
// character that the cut would halve.
void jfont_format_utf8(jfont_buffer& out, const char* format, va_list args);
