// A call's first three stages, shared by every print, measuring and box
// function, whatever it draws on.
#include "call.h"
#include "state.h"

void jfont_prepare(jfont_call& call, jfont_encoding encoding, const jfont_shape& shape,
                   std::int64_t x, std::int64_t y, const char* format, va_list args)
{
    int count;
    if (encoding == jfont_encoding::bytes) {
        jfont_format(call.text, format, args);
        count = jfont_decode_bytes(call.text, call.units.data());
    } else {
        jfont_format_utf8(call.text, format, args);
        // Cleared even without markup, when the decoder gets no inks to fill, so no count from an
        // earlier text stays behind.
        call.inks.count = 0;
        // The flags count only for a box; any other cut gets null inks below, whatever its flags
        // hold.
        const bool markup = shape.kind == jfont_shape::cut::to_box && (shape.flags & JFONT_MARKUP);
        count = jfont_decode_utf8(call.text, jfont_kanji_sheet != nullptr, call.units.data(),
                                  markup ? &call.inks : nullptr);
    }
    call.extent = jfont_lay_out(call.units.data(), count, shape, jfont_advance(), x, y,
                                call.placed.data());
}

void jfont_size_of(const jfont_call& call, int* w, int* h)
{
    if (w)
        *w = call.extent.width;
    // Reads the advance again, so the scale must not change after jfont_prepare: 3 lines at an
    // advance of 16 give 48.
    if (h)
        *h = call.extent.lines * jfont_advance();
}
