// Lines that fit a box: text broken where Japanese and Western text may
// break (line_break.h), each line aligned within the box's width. A line
// policy of the one layout loop (layout.h), so that drawing a box and
// measuring it cannot disagree.
#pragma once

#include "jfont.h"
#include "layout.h"
#include "line_break.h"

#include <algorithm>
#include <cstdint>

struct jfont_box_wrap {
    std::int64_t width; // the box's width in pixels
    int align;          // a JFONT_ALIGN_ value; any other aligns left
    int advance;        // pixels a unit
    int fit;            // units a line holds: at least one, however narrow the box
    int shown;          // lines still to draw, or -1 for all; later lines have no units

    // The lines of a box width pixels wide and height high, with units of
    // advance pixels: every line for a height of 0, else those that fit
    // wholly inside it.
    static jfont_box_wrap make(int width, int height, int align, int advance)
    {
        return {width, align, advance, std::max(1, width / advance),
                height == 0 ? -1 : std::max(0, height / advance)};
    }

    // Reads the next line from text into line; false when no unit is left.
    //
    // The line takes units while they fit and remembers the last place where
    // it may break. The unit that does not fit ends it there, and what lies
    // after that place goes down to the next line together ("pushing out").
    // Spaces at the break stay on the line, neither drawn nor counted; where
    // the line has no place to break (one word or one run that kinsoku holds
    // together is wider than the line) it breaks where a word may break
    // inside (after a slash or a hyphen, before leaders), else before the
    // unit that does not fit.
    template <typename Decoder>
    bool next_line(Decoder& text, jfont_line<Decoder>& line)
    {
        line = {text};
        Decoder at = text, before = text, break_at = text;
        jfont_unit u;
        jfont_break_props last;  // the last unit read that is not a space
        jfont_break_props prior; // the one before it, if no space came between
        char32_t last_code = 0, prior_code = 0; // theirs; 0 after a space
        int units = 0;          // read onto the line, spaces included
        int visible = 0;        // up to and including the last that is not a space
        int break_count = -1;   // the line's units if it breaks at break_at
        Decoder word_break_at = text;
        int word_break_count = -1; // the same, where a word breaks inside
        bool after_space = false, any = false;
        for (;;) {
            before = at;
            if (!at.next(u))
                break;
            any = true;
            const jfont_break_props props = jfont_break_props_of(u.code);
            if (props.cls == jfont_break_class::line_feed) {
                before = at;
                break;
            }
            if (props.cls == jfont_break_class::space) {
                ++units;
                after_space = true;
                last_code = prior_code = 0;
                continue;
            }
            if (units > 0) {
                const bool may_break = after_space
                    ? (visible == 0 || !jfont_no_end(last.cls)) && !jfont_no_start(props.cls)
                    : jfont_may_break(prior, last, props);
                if (may_break) {
                    break_count = visible;
                    break_at = before;
                } else if (!after_space &&
                           jfont_may_break_word(prior_code, last_code, last, u.code, props)) {
                    word_break_count = visible;
                    word_break_at = before;
                }
                if (units >= fit) {
                    if (break_count >= 0) {
                        visible = break_count;
                        before = break_at;
                    } else if (word_break_count >= 0) {
                        visible = word_break_count;
                        before = word_break_at;
                    }
                    break;
                }
            }
            visible = ++units;
            prior = after_space ? jfont_break_props{} : last;
            prior_code = last_code;
            last_code = u.code;
            last = props;
            after_space = false;
        }
        if (!any)
            return false;
        text = before;
        line.count = visible;
        const std::int64_t spare = width - std::int64_t{visible} * advance;
        if (spare > 0 && (align == JFONT_ALIGN_CENTER || align == JFONT_ALIGN_RIGHT))
            line.indent = align == JFONT_ALIGN_CENTER ? spare / 2 : spare;
        if (shown == 0)
            line.count = 0;
        else if (shown > 0)
            --shown;
        return true;
    }
};
