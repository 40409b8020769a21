// The first stage of printing: the formatted text, bounded.
#include "format.h"

#include <cstdio>

void jfont_format(jfont_buffer& out, const char* format, va_list args)
{
    if (!format || std::vsnprintf(out, jfont_buffer_size, format, args) < 0)
        out[0] = '\0';
}
