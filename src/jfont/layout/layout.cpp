// The one layout loop and its ways of cutting lines: every wrap units, at
// line feeds, or to fit a box, broken where Japanese and Western text may
// break. Each is a template on whether every unit has one advance, as in a
// font of sheets, which pays nothing for the widths of a font of files.
#include "layout/layout.h"
#include "jfont.h"
#include "layout/line_break.h"
#include "layout/phrases.h"

#include <algorithm>
#include <array>

namespace {

// A line: count units from begin, drawn indent pixels right of the text's
// left edge; the next line starts at next.
struct line {
    int begin, count, next;
    std::int64_t indent;
};

// Lines of wrap units (one when wrap < 1), each followed by the run of sound
// marks right after it: a mark arriving when the line is full stays on it.
line wrapped_line(const jfont_unit* units, int count, int at, int wrap)
{
    int end = at + std::min(std::max(wrap, 1), count - at);
    while (end < count && jfont_is_sound_mark(units[end].code))
        ++end;
    return {at, end - at, end, 0};
}

// A line that ends at a line feed, which draws nothing, or at the text's
// end, as a box of no width cuts it: the spaces before its end are neither
// drawn nor counted.
line feed_line(const jfont_unit* units, int count, int begin)
{
    int end = begin;
    while (end < count && units[end].code != U'\n')
        ++end;
    int visible = end;
    while (visible > begin && jfont_class_of(jfont_break_key_of(units[visible - 1].code)) == jfont_break_class::space)
        --visible;
    return {begin, visible - begin, end < count ? end + 1 : end, 0};
}

// A line that fits a box.
//
// The line holds the units that fit, and breaks at the last place among
// them where it may break. What lies after that place goes down to the next
// line together ("pushing out"). Spaces count as cells, but a line is full
// only at a unit that is not one: spaces at the break stay on the line,
// neither drawn nor counted. Where the line has no place to break (one word
// or one run that kinsoku holds together is wider than the line) it breaks
// where a word may break inside (after a slash or a hyphen, before
// leaders), else before the unit that does not fit.
//
// By phrases, the line breaks instead at its last phrase boundary where it
// may break, when that leaves at most jfont_phrase_slack cells more empty
// than the greedy break would.
//
// Only a full line looks at what may break where, and only from its end
// back to its last place to break (and the few places before it within the
// slack): a line of Japanese text reads no more than a character or two of
// it.
// The width of count units from begin.
template <bool Uniform>
std::int64_t width_of(const jfont_pitch& pitch, int begin, int count)
{
    if constexpr (Uniform)
        return std::int64_t{count} * pitch.advance;
    std::int64_t w = 0;
    for (int i = begin; i < begin + count; ++i)
        w += pitch.of(i);
    return w;
}

template <bool ByPhrases, bool Uniform>
line box_line(const jfont_unit* units, int count, int begin, const jfont_shape& box, const jfont_pitch& pitch)
{
    const auto is_space = [units](int i) {
        return jfont_class_of(jfont_break_key_of(units[i].code)) == jfont_break_class::space;
    };
    // The last unit before i that is not a space, at begin or after it; begin - 1 for none.
    const auto last_before = [&](int i) {
        while (--i >= begin && is_space(i)) {
        }
        return i;
    };
    const auto cells_before = [&](int i) { return last_before(i) - begin + 1; };
    const auto finish = [&](int visible, int next) {
        line l{begin, visible, next, 0};
        const std::int64_t spare = box.width - width_of<Uniform>(pitch, begin, visible);
        const int align = box.flags & ~(JFONT_WRAP_PHRASES | JFONT_MARKUP);
        if (spare > 0 && (align == JFONT_ALIGN_CENTER || align == JFONT_ALIGN_RIGHT))
            l.indent = align == JFONT_ALIGN_CENTER ? spare / 2 : spare;
        return l;
    };

    // The unit at which the line is full: the first that is not a space once
    // the line holds as many cells as fit (at least one, however narrow the
    // box); unless the text or a line feed ends the line first.
    int full = begin;
    if constexpr (Uniform) {
        const int fit = std::max(1, box.width / pitch.advance);
        for (; full < count; ++full) {
            const char32_t code = units[full].code;
            if (code == U'\n')
                return finish(cells_before(full), full + 1);
            if (full - begin >= fit && !is_space(full))
                break;
        }
    } else {
        // The units up to full fit: what reaches past the width is the first
        // that does not, but never the line's first.
        std::int64_t reach = 0;
        for (; full < count; ++full) {
            const char32_t code = units[full].code;
            if (code == U'\n')
                return finish(cells_before(full), full + 1);
            reach += pitch.of(full);
            if (full > begin && reach > box.width && !is_space(full))
                break;
        }
    }
    if (full == count)
        return finish(cells_before(count), count);

    // Whether the line may break before the unit at b, which is not a space.
    constexpr jfont_break_key none = jfont_key_of({}); // before the line, or a space
    const auto may_break = [&](int b, int last) {
        const jfont_break_key key = jfont_break_key_of(units[b].code);
        if (last < begin) // only spaces before it
            return !jfont_no_start(jfont_class_of(key));
        const jfont_break_key last_key = jfont_break_key_of(units[last].code);
        if (last < b - 1) // spaces between
            return !jfont_no_end(jfont_class_of(last_key)) && !jfont_no_start(jfont_class_of(key));
        const int prior = last - 1;
        const jfont_break_key prior_key =
            prior >= begin && !is_space(prior) ? jfont_break_key_of(units[prior].code) : none;
        return jfont_may_break(prior_key, last_key, key);
    };

    // The last place to break, and by phrases the last phrase boundary among
    // those within the slack of it, found from the end of the line back.
    int break_at = -1, break_count = -1;
    for (int b = full; b > begin; --b) {
        if (is_space(b))
            continue;
        const int last = last_before(b);
        const int cells = last - begin + 1;
        if (break_count >= 0 && break_count - cells > jfont_phrase_slack)
            break;
        if (!may_break(b, last))
            continue;
        if (break_count < 0) {
            break_at = b, break_count = cells;
            if constexpr (!ByPhrases)
                break;
        }
        if constexpr (ByPhrases) {
            const auto code_at = [units](std::size_t i) { return units[i].code; };
            if (jfont_phrase_boundary_at(code_at, std::size_t(count), std::size_t(b)))
                return finish(cells, b);
        }
    }
    if (break_count >= 0)
        return finish(break_count, break_at);

    // No place to break: where the word breaks inside, between two units
    // that are not spaces, else at the unit that does not fit.
    for (int b = full; b > begin; --b) {
        if (is_space(b) || is_space(b - 1))
            continue;
        const char32_t prior = b - 2 >= begin && !is_space(b - 2) ? units[b - 2].code : 0;
        const char32_t last = units[b - 1].code;
        if (jfont_may_break_word(prior, last, jfont_class_of(jfont_break_key_of(last)),
                                 units[b].code, jfont_class_of(jfont_break_key_of(units[b].code))))
            return finish(b - begin, b);
    }
    return finish(cells_before(full), full);
}

std::int32_t clamped(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

namespace {

template <bool Uniform>
jfont_extent lay_out(const jfont_unit* units, int count, const jfont_shape& shape, const jfont_pitch& pitch,
                     std::int64_t x, std::int64_t y, jfont_placed* placed)
{
    const bool box = shape.kind != jfont_shape::cut::by_count; // pages and heights hold
    const bool by_phrases = shape.kind == jfont_shape::cut::to_box && (shape.flags & JFONT_WRAP_PHRASES);
    int room = box && shape.height != 0 ? jfont_lines_in(shape.height, pitch) : -1; // lines left to place
    int skip = box ? std::max(0, shape.first_line) : 0; // lines left before the page
    int reveal = shape.shown < 0 ? INT_MAX : shape.shown; // cells left to show
    int lines = 0, n = 0, cells = 0, page_lines = 0, page_start = 0, page_cells = 0;
    std::int64_t width = 0;
    for (int at = 0; at < count; ++lines) {
        const line l = !box ? wrapped_line(units, count, at, shape.wrap)
                       : shape.kind == jfont_shape::cut::at_line_feeds ? feed_line(units, count, at)
                       : by_phrases ? box_line<true, Uniform>(units, count, at, shape, pitch)
                                    : box_line<false, Uniform>(units, count, at, shape, pitch);
        at = l.next;
        cells += l.count;
        const std::int64_t line_width = width_of<Uniform>(pitch, l.begin, l.count);
        width = std::max(width, l.indent + line_width);
        if (skip > 0) { // a line of an earlier page: its cells were shown there
            --skip;
            reveal -= std::min(reveal, l.count);
            page_start += l.count;
            continue;
        }
        if (room == 0)
            continue;
        if (room > 0)
            --room;
        ++page_lines;
        page_cells += l.count;
        const std::int32_t line_y = clamped(y);
        y += pitch.line;
        const int end = l.begin + std::min(l.count, reveal); // aligned by the whole line, drawn in part
        reveal -= end - l.begin;
        const std::int64_t left = x + l.indent;
        const std::int64_t right = left + line_width;
        jfont_placed* out = placed + n;
        if (left >= INT32_MIN && right <= INT32_MAX) { // the line is within 32 bits, as it nearly always is
            auto pen = static_cast<std::int32_t>(left);
            for (int i = l.begin; i < end; ++i) {
                *out++ = {pen, line_y, units[i].glyph};
                pen += static_cast<std::int32_t>(Uniform ? pitch.advance : pitch.of(i));
            }
        } else {
            std::int64_t pen = left;
            for (int i = l.begin; i < end; ++i) {
                *out++ = {clamped(pen), line_y, units[i].glyph};
                pen += Uniform ? pitch.advance : pitch.of(i);
            }
        }
        n += end - l.begin;
    }
    return {lines, static_cast<int>(std::min<std::int64_t>(width, INT_MAX)), n, cells, page_lines,
            page_start, page_cells};
}

} // namespace

jfont_extent jfont_lay_out(const jfont_unit* units, int count, const jfont_shape& shape,
                           const jfont_pitch& pitch, std::int64_t x, std::int64_t y, jfont_placed* placed)
{
    return pitch.advance ? lay_out<true>(units, count, shape, pitch, x, y, placed)
                         : lay_out<false>(units, count, shape, pitch, x, y, placed);
}
