// The first stage of printing: the formatted text, bounded.
#include "text/format.h"
#include "text/utf8_decode.h"

#include <cstdio>

namespace {

// Formats into out and gives the length the text would have had uncut.
int format_bounded(jfont_buffer& out, int size, const char* format, va_list args)
{
    const int length = format ? std::vsnprintf(out, std::size_t(size), format, args) : -1;
    if (length < 0)
        out[0] = '\0';
    return length;
}

bool is_continuation(char b) { return (static_cast<unsigned char>(b) & 0xC0) == 0x80; }

} // namespace

void jfont_format(jfont_buffer& out, const char* format, va_list args)
{
    format_bounded(out, jfont_byte_text_size, format, args);
}

void jfont_format_utf8(jfont_buffer& out, const char* format, va_list args)
{
    if (format_bounded(out, jfont_buffer_size, format, args) < jfont_buffer_size)
        return;
    // Cut at 4095 bytes: back to the lead byte of the last character, which
    // goes whole when the cut left only the start of it, a lead byte and
    // the continuation bytes in range for it up to the terminator. A
    // malformed tail stays as it is, to be drawn as malformed.
    constexpr int end = jfont_buffer_size - 1;
    int lead = end - 1;
    while (lead > end - 4 && is_continuation(out[lead]))
        --lead;
    const auto b = static_cast<unsigned char>(out[lead]);
    auto p = reinterpret_cast<const unsigned char*>(out + lead);
    if (b >= 0xC2 && b <= 0xF4 && jfont_decode_utf8(p) == jfont_malformed &&
        p == reinterpret_cast<const unsigned char*>(out + end))
        out[lead] = '\0';
}
