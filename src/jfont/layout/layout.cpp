// The one layout loop and its two ways of cutting lines: every wrap units,
// or to fit a box, broken where Japanese and Western text may break.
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

// A line that fits a box.
//
// The line takes units while they fit and remembers the last place where it
// may break. The unit that does not fit ends it there, and what lies after
// that place goes down to the next line together ("pushing out"). Spaces at
// the break stay on the line, neither drawn nor counted; where the line has
// no place to break (one word or one run that kinsoku holds together is
// wider than the line) it breaks where a word may break inside (after a
// slash or a hyphen, before leaders), else before the unit that does not
// fit.
//
// By phrases, the line breaks instead at its last phrase boundary where it
// may break, when that leaves at most jfont_phrase_slack cells more empty
// than the greedy break would. Places where a line may break leave strictly
// fewer cells on it one after another, so only the last slack + 1 of them
// can be that boundary, and only they are scored, once the line is full.
template <bool ByPhrases>
line box_line(const jfont_unit* units, int count, int at, const jfont_shape& box, int advance)
{
    const int fit = std::max(1, box.width / advance); // at least one, however narrow the box
    const int begin = at;
    int before = at, break_at = at;
    jfont_break_props last;  // the last unit read that is not a space
    jfont_break_props prior; // the one before it, if no space came between
    char32_t last_code = 0, prior_code = 0; // theirs; 0 after a space
    int taken = 0;          // units read onto the line, spaces included
    int visible = 0;        // up to and including the last that is not a space
    int break_count = -1;   // the line's units if it breaks at break_at
    int phrase_at = at, phrase_count = -1; // the same at the last phrase boundary
    struct place { int at, count = -1; };
    std::array<place, jfont_phrase_slack + 1> recent{}; // the last places to break, latest first
    int word_break_at = at, word_break_count = -1; // the same where a word breaks inside
    bool after_space = false;
    for (;;) {
        before = at;
        if (at == count)
            break;
        const char32_t code = units[at++].code;
        const jfont_break_props props = jfont_break_props_of(code);
        if (props.cls == jfont_break_class::line_feed) {
            before = at;
            break;
        }
        if (props.cls == jfont_break_class::space) {
            ++taken;
            after_space = true;
            last_code = prior_code = 0;
            continue;
        }
        if (taken > 0) {
            const bool may_break = after_space
                ? (visible == 0 || !jfont_no_end(last.cls)) && !jfont_no_start(props.cls)
                : jfont_may_break(prior, last, props);
            if (may_break) {
                break_count = visible;
                break_at = before;
                if constexpr (ByPhrases) {
                    std::copy_backward(recent.begin(), recent.end() - 1, recent.end());
                    recent[0] = {before, visible};
                }
            } else if (!after_space && jfont_may_break_word(prior_code, last_code, last, code, props)) {
                word_break_count = visible;
                word_break_at = before;
            }
            if (taken >= fit) {
                if constexpr (ByPhrases) {
                    const auto code_at = [units](std::size_t i) { return units[i].code; };
                    for (const place& p : recent) {
                        if (p.count < 0 || break_count - p.count > jfont_phrase_slack)
                            break;
                        if (jfont_phrase_boundary_at(code_at, std::size_t(count), std::size_t(p.at))) {
                            phrase_at = p.at;
                            phrase_count = p.count;
                            break;
                        }
                    }
                }
                if (phrase_count >= 0 && break_count - phrase_count <= jfont_phrase_slack) {
                    visible = phrase_count;
                    before = phrase_at;
                } else if (break_count >= 0) {
                    visible = break_count;
                    before = break_at;
                } else if (word_break_count >= 0) {
                    visible = word_break_count;
                    before = word_break_at;
                }
                break;
            }
        }
        visible = ++taken;
        prior = after_space ? jfont_break_props{} : last;
        prior_code = last_code;
        last_code = code;
        last = props;
        after_space = false;
    }
    line l{begin, visible, before, 0};
    const std::int64_t spare = box.width - std::int64_t{visible} * advance;
    const int align = box.flags & ~(JFONT_WRAP_PHRASES | JFONT_MARKUP);
    if (spare > 0 && (align == JFONT_ALIGN_CENTER || align == JFONT_ALIGN_RIGHT))
        l.indent = align == JFONT_ALIGN_CENTER ? spare / 2 : spare;
    return l;
}

std::int32_t clamped(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

jfont_extent jfont_lay_out(const jfont_unit* units, int count, const jfont_shape& shape,
                           int advance, std::int64_t x, std::int64_t y, jfont_placed* placed)
{
    const bool box = shape.kind == jfont_shape::cut::to_box;
    const bool by_phrases = box && (shape.flags & JFONT_WRAP_PHRASES);
    int room = box && shape.height != 0 ? std::max(0, shape.height / advance) : -1; // lines left to place
    int skip = box ? std::max(0, shape.first_line) : 0; // lines left before the page
    int reveal = shape.shown < 0 ? INT_MAX : shape.shown; // cells left to show
    int lines = 0, n = 0;
    std::int64_t width = 0;
    for (int at = 0; at < count; ++lines) {
        const line l = !box         ? wrapped_line(units, count, at, shape.wrap)
                       : by_phrases ? box_line<true>(units, count, at, shape, advance)
                                    : box_line<false>(units, count, at, shape, advance);
        at = l.next;
        width = std::max(width, l.indent + std::int64_t{l.count} * advance);
        if (skip > 0) { // a line of an earlier page: its cells were shown there
            --skip;
            reveal -= std::min(reveal, l.count);
            continue;
        }
        if (room == 0)
            continue;
        if (room > 0)
            --room;
        const std::int32_t line_y = clamped(y);
        y += advance;
        const int end = l.begin + std::min(l.count, reveal); // aligned by the whole line, drawn in part
        reveal -= end - l.begin;
        const std::int64_t left = x + l.indent;
        const std::int64_t right = left + std::int64_t{l.count} * advance;
        jfont_placed* out = placed + n;
        if (left >= INT32_MIN && right <= INT32_MAX) { // the line is within 32 bits, as it nearly always is
            auto pen = static_cast<std::int32_t>(left);
            for (int i = l.begin; i < end; ++i, pen += advance)
                *out++ = {pen, line_y, units[i].glyph, units[i].ink};
        } else {
            std::int64_t pen = left;
            for (int i = l.begin; i < end; ++i, pen += advance)
                *out++ = {clamped(pen), line_y, units[i].glyph, units[i].ink};
        }
        n += end - l.begin;
    }
    return {lines, static_cast<int>(std::min<std::int64_t>(width, INT_MAX)), n};
}
