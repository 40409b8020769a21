// Reading colour markup: the tags {color=#RRGGBB}, {/color} and {{.
#include "text/markup.h"

namespace {

// Whether p starts with the literal, compared a byte at a time, so that the
// text's terminator ends the comparison where it stands.
bool starts_with(const unsigned char* p, const char* literal, int length)
{
    for (int i = 0; i < length; ++i)
        if (p[i] != static_cast<unsigned char>(literal[i]))
            return false;
    return true;
}

int hex_digit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The ink of colour in the call's table, added when it is new; 0 when the
// table is full.
std::uint8_t ink_of(jfont_inks& inks, jfont_rgb colour)
{
    for (int i = 0; i < inks.count; ++i)
        if (inks.colours[i].r == colour.r && inks.colours[i].g == colour.g &&
            inks.colours[i].b == colour.b)
            return static_cast<std::uint8_t>(i + 1);
    if (inks.count == jfont_max_inks)
        return 0;
    inks.colours[inks.count++] = colour;
    return static_cast<std::uint8_t>(inks.count);
}

constexpr char open_tag[] = "{color=#";
constexpr int open_length = sizeof open_tag - 1;
constexpr char close_tag[] = "{/color}";
constexpr int close_length = sizeof close_tag - 1;

} // namespace

jfont_markup_read jfont_read_markup(const unsigned char*& p, jfont_markup& markup)
{
    if (p[1] == '{') {
        p += 2;
        return jfont_markup_read::brace;
    }
    if (starts_with(p, close_tag, close_length)) {
        if (markup.depth == 0)
            return jfont_markup_read::text;
        --markup.depth;
        p += close_length;
        return jfont_markup_read::tag;
    }
    if (!starts_with(p, open_tag, open_length) || markup.depth == jfont_markup_depth)
        return jfont_markup_read::text;
    int digits[6];
    for (int i = 0; i < 6; ++i)
        if ((digits[i] = hex_digit(p[open_length + i])) < 0)
            return jfont_markup_read::text;
    if (p[open_length + 6] != '}')
        return jfont_markup_read::text;
    const jfont_rgb colour{static_cast<std::uint8_t>(digits[0] << 4 | digits[1]),
                           static_cast<std::uint8_t>(digits[2] << 4 | digits[3]),
                           static_cast<std::uint8_t>(digits[4] << 4 | digits[5])};
    const std::uint8_t ink = ink_of(*markup.inks, colour);
    if (ink == 0)
        return jfont_markup_read::text;
    markup.open[markup.depth++] = ink;
    p += open_length + 7;
    return jfont_markup_read::tag;
}
