// The one layout loop: a call's units are cut into lines, every wrap units
// or to fit a box as Japanese is set (line_break.h), and every unit of a
// line is placed its glyph's advance after the last. Drawing and measuring
// both take what it gives, so that they cannot disagree.
#pragma once

#include "font/glyph.h"
#include "text/units.h"

#include <climits>
#include <cstdint>

// A glyph placed: its pen's place on the line, and the line's top.
// Positions beyond 32 bits are kept at the edge of that range, far beyond
// anything that is drawn.
struct jfont_placed {
    std::int32_t x, y;
    jfont_glyph glyph; // with its colour from markup (text/markup.h)
};

// How a call's text is cut into lines.
struct jfont_shape {
    // by_count: every wrap units; to_box: to fit width, as Japanese is set;
    // at_line_feeds: only at line feeds, as a box of no width.
    enum class cut : std::uint8_t { by_count, to_box, at_line_feeds } kind;
    int wrap = INT_MAX; // units a line, one when < 1, sound marks kept beyond (wrap)
    int width = 0;      // the box's width in pixels (box)
    int height = 0;     // its height: the lines that fit wholly are placed; all for 0 (box)
    int flags = 0;      // a JFONT_ALIGN_ value, any other aligning left, JFONT_WRAP_PHRASES
                        // and JFONT_MARKUP (box)
    int first_line = 0; // the first line placed at the top; those before it are not placed (box)
    int shown = -1;     // of the whole text's cells, the first this many are placed; all when < 0
};

// Cells more than the greedy break that a break between phrases may leave
// empty, whatever their width.
inline constexpr int jfont_phrase_slack = 2;

constexpr jfont_shape jfont_line_shape() { return {jfont_shape::cut::by_count}; }
constexpr jfont_shape jfont_wrap_shape(int wrap) { return {jfont_shape::cut::by_count, wrap}; }
constexpr jfont_shape jfont_box_shape(int width, int height, int flags)
{
    return {jfont_shape::cut::to_box, INT_MAX, width, height, flags};
}
// A page of a box: the lines from first_line that fit in height, of which
// only the cells among the first shown of the whole text. The lines are
// broken and aligned as for the whole box, so none moves as shown grows.
constexpr jfont_shape jfont_page_shape(int width, int height, int flags, int first_line, int shown)
{
    return {jfont_shape::cut::to_box, INT_MAX, width, height, flags, first_line, shown};
}
// The same with lines broken only at line feeds, aligned left: a box of no
// width, whose lines cost no look at what may break where.
constexpr jfont_shape jfont_feed_shape(int height, int flags, int first_line, int shown)
{
    return {jfont_shape::cut::at_line_feeds, INT_MAX, INT_MAX, height, flags, first_line, shown};
}

struct jfont_extent {
    int lines;       // the lines that the whole text needs, those not placed included
    int width;       // the widest line in pixels (the spaces at a box's breaks not counted)
    int placed;      // the glyphs placed, those of the lines placed (and shown)
    int cells;       // the cells of the whole text's lines
    int page_lines;  // the lines placed: from the first line on, those that fit
    int page_start;  // the cells of the lines before the first line placed
    int page_cells;  // the cells of the lines placed, shown or not
};

// The pixels of a layout: each unit's advance across, a line's height, and
// the pixels from one line's top to the next one's.
struct jfont_pitch {
    int advance = 0;                       // every unit's, in pixels: a font of sheets'
    const std::uint8_t* advances = nullptr; // else each unit's own, in font pixels, times scale
    int scale = 1;
    int height = jfont_cell; // a line's
    int line = jfont_cell;   // one line's top to the next's

    std::int64_t of(int unit) const { return advance ? advance : std::int64_t{advances[unit]} * scale; }
};

// The lines that fit wholly in height pixels, each pitch.height high and
// pitch.line below the last: all of them for 0.
constexpr int jfont_lines_in(int height, const jfont_pitch& pitch)
{
    return height < pitch.height ? 0 : (height - pitch.height) / pitch.line + 1;
}

// The height in pixels of that many lines.
constexpr std::int64_t jfont_height_of(int lines, const jfont_pitch& pitch)
{
    return lines > 0 ? std::int64_t{lines - 1} * pitch.line + pitch.height : 0;
}

// Lays the units out from (x, y) into placed (room for one a unit).
jfont_extent jfont_lay_out(const jfont_unit* units, int count, const jfont_shape& shape,
                           const jfont_pitch& pitch, std::int64_t x, std::int64_t y, jfont_placed* placed);
