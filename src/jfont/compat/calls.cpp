// The old calls' bodies, once for every target: surfaces and renderers,
// lines, boxes and pages.
#include "compat/state.h"

#include <climits>

namespace {

// Formatting comes first, since the run works on the text held in call. Font and look are read
// from the shared defaults at each call, so a changed default affects the next call. It reads
// args, so a caller can't use the same list again.
void prepare(jfont_call& call, const jfont_target& to, jfont_encoding encoding, const jfont_shape& shape,
             std::int64_t x, std::int64_t y, const char* format, va_list args)
{
    if (encoding == jfont_encoding::bytes)
        jfont_format(call.text, format, args);
    else
        jfont_format_utf8(call.text, format, args);
    jfont_defaults& d = jfont_default();
    jfont_run_call(call, to, d.font, d.look, {encoding, shape, x, y, 0});
}

} // namespace

void jfont_old_print(const jfont_target& to, jfont_encoding encoding, const jfont_shape& shape, int x,
                     int y, const char* format, va_list args)
{
    jfont_call call;
    prepare(call, to, encoding, shape, x, y, format, args);
}

int jfont_old_box(const jfont_target& to, const SDL_Rect* box, const jfont_shape& shape,
                  const char* format, va_list args)
{
    // Returns before args is read or box dereferenced; the page call relies on this, passing a
    // mere line shape when its box is null.
    if (!box)
        return 0;
    jfont_call call;
    prepare(call, to, jfont_encoding::utf8, shape, box->x, box->y, format, args);
    return call.extent.lines;
}

void jfont_old_size(int* w, int* h, jfont_encoding encoding, const jfont_shape& shape,
                    const char* format, va_list args)
{
    jfont_call call;
    prepare(call, {}, encoding, shape, 0, 0, format, args);
    // Either pointer may be null when the caller wants one measure only.
    if (w)
        *w = call.extent.width;
    if (h)
        *h = int(jfont_height_of(call.extent.lines, jfont_pitch_of(jfont_default().font.source, call, jfont_default().look, 0)));
}

int jfont_old_chars(int width, int flags, int lines, const char* format, va_list args)
{
    // Must be caught here: a height of 0 below means every line, not none.
    if (lines == 0)
        return 0;
    // The first lines lines are placed as a box of that height places them;
    // a count beyond any text's lines places them all.
    jfont_call call;
    const int advance = jfont_pitch_of(jfont_default().font.source, call, jfont_default().look, 0).height;
    // Dividing first keeps the product within int. With an advance of 16, 3 lines give 48.
    const int height = lines < 0 || lines > INT_MAX / advance ? 0 : lines * advance;
    // Alignment flags are masked off.
    prepare(call, {}, jfont_encoding::utf8,
            jfont_box_shape(width, height, flags & (JFONT_WRAP_PHRASES | JFONT_MARKUP)), 0, 0, format, args);
    return call.extent.placed;
}
