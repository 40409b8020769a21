// The one layout loop: text is cut into lines by a line policy, and every
// unit of a line is placed one advance after the last. Drawing and measuring
// both run it, so that they cannot disagree.
#pragma once

#include "glyph.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// A line as a policy finds it: count units read from begin, drawn indent
// pixels right of the text's left edge.
template <typename Decoder>
struct jfont_line {
    Decoder begin;
    int count = 0;
    std::int64_t indent = 0;
};

// Lines of wrap units (one when wrap < 1), each followed by the run of sound
// marks right after it: a mark arriving when the line is full stays on it.
struct jfont_count_wrap {
    int wrap;

    // Reads the next line from text into line; false when no unit is left.
    template <typename Decoder>
    bool next_line(Decoder& text, jfont_line<Decoder>& line) const
    {
        line = {text};
        jfont_unit u;
        while (text.next(u)) {
            if (++line.count < wrap)
                continue;
            for (Decoder peek = text; peek.next(u) && u.mark; text = peek)
                ++line.count;
            break;
        }
        return line.count > 0;
    }
};

inline constexpr jfont_count_wrap jfont_one_line{INT_MAX}; // a wrap that no text reaches

// Places every unit of text from (x, y): place(glyph, x, y) for each, lines
// advance pixels apart. Returns the number of lines. The pen is 64-bit, so
// that no position or wrap can overflow it. A template, so that the drawing
// loop stays as tight as a hand-written one. The policy is a copy: one that
// counts its lines starts afresh on every run.
template <typename Decoder, typename Policy, typename Place>
int jfont_lay_out(Decoder text, Policy policy, std::int64_t x, std::int64_t y,
                  int advance, Place&& place)
{
    int lines = 0;
    for (jfont_line<Decoder> line; policy.next_line(text, line); ++lines, y += advance) {
        std::int64_t pen_x = x + line.indent;
        jfont_unit u;
        for (int i = 0; i < line.count && line.begin.next(u); ++i, pen_x += advance)
            place(u.glyph, pen_x, y);
    }
    return lines;
}

// The box that jfont_lay_out covers: the longest line across and every line
// down; 0 x 0 for no lines. Returns the number of lines. At most 1023 units
// of at most 64 pixels, so both fit an int.
template <typename Decoder, typename Policy>
int jfont_measure(Decoder text, Policy policy, int advance, int* w, int* h)
{
    std::int64_t right = 0;
    int lines = 0;
    for (jfont_line<Decoder> line; policy.next_line(text, line); ++lines)
        right = std::max(right, line.indent + std::int64_t{line.count} * advance);
    if (w)
        *w = static_cast<int>(right);
    if (h)
        *h = static_cast<int>(std::int64_t{lines} * advance);
    return lines;
}
