// The first stage of printing: the formatted text, bounded.
#include "text/format.h"
#include "text/utf8_decode.h"

#include <cstdio>
#include <cstring>
#include <string.h> // strnlen

namespace {

// Formats into out and gives the length the text would have had uncut.
int format_bounded(char* out, int size, const char* format, va_list args)
{
    const int length = format ? std::vsnprintf(out, std::size_t(size), format, args) : -1;
    // A null format takes this path too, as the -1 above, so the caller gets a terminated empty
    // text either way.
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

void jfont_cut_utf8(char* out, std::size_t size)
{
    if (size < 2)
        return;
    const std::size_t end = size - 1;
    std::size_t lead = end - 1;
    // Steps back at most to end - 4, as no UTF-8 character is longer than four bytes.
    while (lead > 0 && lead + 4 > end && is_continuation(out[lead]))
        --lead;
    const auto b = static_cast<unsigned char>(out[lead]);
    auto p = reinterpret_cast<const unsigned char*>(out + lead);
    // Malformed with p at end means that the bytes ran out: E3 82 loses both, while E0 80 stops
    // after E0 and stays. The range test keeps a stray FF.
    if (b >= 0xC2 && b <= 0xF4 && jfont_decode_utf8(p) == jfont_malformed &&
        p == reinterpret_cast<const unsigned char*>(out + end))
        out[lead] = '\0';
}

void jfont_format_utf8(jfont_buffer& out, const char* format, va_list args)
{
    // A length of 4096 already lost a byte to the terminator.
    if (format_bounded(out, jfont_buffer_size, format, args) >= jfont_buffer_size)
        jfont_cut_utf8(out, jfont_buffer_size);
}

void jfont_copy_utf8(jfont_buffer& out, const char* text)
{
    const std::size_t n = text ? strnlen(text, jfont_buffer_size - 1) : 0;
    std::memcpy(out, text ? text : "", n);
    out[n] = '\0';
    // With n at 4095 no NUL came earlier, so text[n] is readable; a NUL there means nothing was
    // cut.
    if (text && n == jfont_buffer_size - 1 && text[n])
        jfont_cut_utf8(out, jfont_buffer_size);
}
