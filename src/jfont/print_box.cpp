// Boxes of UTF-8 text: format, then lay the characters out in lines that fit
// the box (box_wrap.h) and draw or measure them.
#include "jfont.h"
#include "box_wrap.h"
#include "draw.h"
#include "format.h"
#include "utf8_text.h"

extern "C" {

// Draws when there is a dst and otherwise only measures; both ways return the number of lines, and
// both use the same decoder and policy.
int sdl_jfont_vbox_utf8(SDL_Surface* dst, const SDL_Rect* box, int align, const char* format,
                        va_list args)
{
    if (!box)
        return 0;
    // Declared before the decoder made from it, so it is destroyed after it.
    jfont_buffer text;
    jfont_format_utf8(text, format, args);
    // Read once and given to both the policy and the measuring, so that lines are broken and
    // measured by the same advance.
    const int advance = jfont_advance();
    const auto policy = jfont_box_wrap::make(box->w, box->h, align, advance);
    const jfont_utf8_decoder decoder(text);
    // The two nulls stand for the width and height, which this caller has no use for.
    return dst ? jfont_draw(dst, box->x, box->y, decoder, policy)
               : jfont_measure(decoder, policy, advance, nullptr, nullptr);
}

// Takes a width alone, so the policy is made with height 0 and left alignment.
void sdl_jfont_vbox_size_utf8(int* w, int* h, int width, const char* format, va_list args)
{
    jfont_buffer text;
    jfont_format_utf8(text, format, args);
    const int advance = jfont_advance();
    jfont_measure(jfont_utf8_decoder(text),
                  jfont_box_wrap::make(width, 0, JFONT_ALIGN_LEFT, advance), advance, w, h);
}

int sdl_jfont_box_utf8(SDL_Surface* dst, const SDL_Rect* box, int align, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int lines = sdl_jfont_vbox_utf8(dst, box, align, format, args);
    va_end(args);
    return lines;
}

void sdl_jfont_box_size_utf8(int* w, int* h, int width, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    sdl_jfont_vbox_size_utf8(w, h, width, format, args);
    va_end(args);
}

} // extern "C"
