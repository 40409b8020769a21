// libFuzzer target: the print, box, measuring and UTF-8 functions on
// arbitrary texts, positions, wraps and boxes, at every scale and with every
// effect, on small real surfaces of several sizes and depths, with the real
// sheet, two tiny odd-sized ones, or none, and with the real full-width
// sheet or without it.
//
// An input is a 20-byte header, then the text (up to its first NUL):
//   byte 0      the destination: one of the surfaces below, or none
//   byte 1      bits 0-1, the sheet: real, tiny 8-bit, tiny 24-bit, none;
//               bit 2: the full-width sheet loaded; bit 3: the UTF-8 print
//               and measuring functions in place of the byte ones; bit 4:
//               the box reads colour markup (JFONT_MARKUP); bit 5: it breaks
//               between phrases; bit 6: it is drawn as a page, from line
//               byte 16 % 8 - 1, typed out to byte 17 - 1 characters
//   byte 2      bit 0: draw in a colour; bit 1: clip the destination;
//               bits 2-4: the scale less one; bits 5-6: the effect (none,
//               shadow, outline, or a kind that does not exist); bit 7:
//               also try a scale that does not exist
//   byte 3      size of the UTF-8 conversion's buffer, in steps of 5 bytes;
//               modulo 4, the box's alignment (3: one that does not exist)
//   bytes 4-15  x, y and wrap, little-endian 32-bit, the full int range;
//               the box lies at x and y (cut to 16 bits), its width and
//               height the low and high halves of wrap
//   bytes 16-19 the clip rectangle: x and y, each modulo 80 less 20, then
//               width and height, each modulo 64
// Short inputs read as if padded with zeros.
//
// Beyond the sanitizers it checks what the functions promise: the text
// passed as "%s" and the same text as the format (every '%' doubled, so
// that it holds no conversion) draw the same pixels; nothing is drawn
// outside the box that sdl_jfont_size, sdl_jfont_msize or
// sdl_jfont_box_size_utf8 gives, grown by the effect's one scaled pixel;
// no box line is wider than the box but a single unit; a box (and a page
// of it) returns as many lines as its size counts, and counts no more
// characters in its first lines than in all; a setting that does not exist is refused;
// the UTF-8 conversion stays in its buffer and terminates it; the direct
// writes draw the very pixels of the blits (the library held to them).
#include "fuzz_common.h"
#include "compat/state.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

using fuzz::expect;
using fuzz::kinds;

// Three of each kind: one for "%s", one for the text as its own format,
// one for "%s" through the blits alone.
std::array<SDL_Surface*, kinds.size()> first{}, second{}, blitted{};
fuzz::Sheets* sheets = nullptr;

std::string doubled_percents(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

Uint32 raw(const SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch +
                     x * s->format->BytesPerPixel;
    Uint32 v = 0;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    return v;
}

// Every pixel that differs from the fill lies inside the box at (x, y).
void expect_inside(const SDL_Surface* s, Uint32 fill, std::int64_t x, std::int64_t y, int w,
                   int h, const char* what)
{
    for (int py = 0; py < s->h; ++py)
        for (int px = 0; px < s->w; ++px)
            if (raw(s, px, py) != fill)
                expect(px >= x && px < x + w && py >= y && py < y + h, what);
}

void expect_same(const SDL_Surface* a, const SDL_Surface* b, const char* what)
{
    expect(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h) == 0,
           what);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (SDL_Init(0) < 0)
        std::abort();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        first[i] = fuzz::make_surface(kinds[i]);
        second[i] = fuzz::make_surface(kinds[i]);
        blitted[i] = fuzz::make_surface(kinds[i]);
        if (!first[i] || !second[i] || !blitted[i]) // or that kind would pass for "no surface"
            std::abort();
    }
    sheets = new fuzz::Sheets(JFONT_SHEET, JFONT_KANJI_SHEET);
    std::atexit([] { sheets->remove_tiny(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in(data, size);
    const unsigned char* head = in.head;
    const std::string& text = in.text;
    const std::size_t which = in.which; // the last: no surface
    const bool utf8 = in.utf8;
    const std::int32_t x = in.x, y = in.y, wrap = in.wrap;

    sheets->load(in);
    sdl_jfont_color_reset(); // each input starts from the sheet's own colours
    if (head[2] & 1)
        sdl_jfont_color(head[3], head[4], head[5]);
    const int scale = in.scale, cell = 8 * scale;
    expect(sdl_jfont_scale(scale) == 0, "a scale refused");
    if (head[2] & 0x80)
        expect(sdl_jfont_scale(head[2] & 1 ? -head[8] : 9 + head[8]) == -1, "a bad scale taken");
    int effect = in.effect;
    if (effect == 3) {
        expect(sdl_jfont_effect(3 + head[6], 1, 2, 3) == -1, "a bad effect taken");
        effect = JFONT_EFFECT_NONE;
    }
    expect(sdl_jfont_effect(effect, head[5], head[6], head[7]) == 0, "an effect refused");
    // How far an effect reaches beyond the measured box, before it and after.
    const int reach_before = effect == JFONT_EFFECT_OUTLINE ? scale : 0;
    const int reach_after = effect == JFONT_EFFECT_NONE ? 0 : scale;

    SDL_Surface* a = which < kinds.size() ? first[which] : nullptr;
    SDL_Surface* b = which < kinds.size() ? second[which] : nullptr;
    SDL_Surface* c = which < kinds.size() ? blitted[which] : nullptr;
    const std::string format = doubled_percents(text);
    const SDL_Rect& box = in.box;
    const int flags = in.flags;
    enum { print, mprint, box_utf8 };
    for (int call = print; call <= box_utf8; ++call) {
        const int bits = a ? a->format->BitsPerPixel : 0;
        const Uint32 fill = 0x5A5A5A5Au & (bits == 32 ? ~0u : (1u << bits) - 1);
        for (SDL_Surface* s : {a, b, c})
            if (s) {
                SDL_SetClipRect(s, nullptr);
                SDL_FillRect(s, nullptr, fill);
                if (in.clip)
                    SDL_SetClipRect(s, &in.clip_rect);
            }
        int w = -1, h = -1;
        std::int64_t left = x, top = y;
        // The call as "%s", on s: the box's lines, 0 for the others.
        auto as_s = [&](SDL_Surface* s) {
            if (call == print && utf8)
                sdl_jfont_print_utf8(s, x, y, "%s", text.c_str());
            else if (call == mprint && utf8)
                sdl_jfont_mprint_utf8(s, x, y, wrap, "%s", text.c_str());
            else if (call == print)
                sdl_jfont_print(s, x, y, "%s", text.c_str());
            else if (call == mprint)
                sdl_jfont_mprint(s, x, y, wrap, "%s", text.c_str());
            else if (in.page)
                return sdl_jfont_box_page_utf8(s, &box, flags, in.first_line, in.shown, "%s",
                                               text.c_str());
            else
                return sdl_jfont_box_utf8(s, &box, flags, "%s", text.c_str());
            return 0;
        };
        const int lines = as_s(a);
        if (c) { // the same through the blits alone
            jfont_switch.blit_only = true;
            as_s(c);
            jfont_switch.blit_only = false;
        }
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-security"
        // NOTE: a format from data, safe only because every '%' is doubled.
        if (call == print && utf8) {
            sdl_jfont_print_utf8(b, x, y, format.c_str());
            sdl_jfont_size_utf8(&w, &h, format.c_str());
        } else if (call == mprint && utf8) {
            sdl_jfont_mprint_utf8(b, x, y, wrap, format.c_str());
            sdl_jfont_msize_utf8(&w, &h, wrap, "%s", text.c_str());
        } else if (call == print) {
            sdl_jfont_print(b, x, y, format.c_str());
            sdl_jfont_size(&w, &h, format.c_str());
        } else if (call == mprint) {
            sdl_jfont_mprint(b, x, y, wrap, format.c_str());
            sdl_jfont_msize(&w, &h, wrap, "%s", text.c_str());
        } else {
            if (in.page) {
                expect(sdl_jfont_box_page_utf8(b, &box, flags, in.first_line, in.shown,
                                               format.c_str()) == lines,
                       "the page counted its lines differently");
                const int before = sdl_jfont_box_chars_utf8(box.w, flags, in.first_line, "%s",
                                                            text.c_str());
                const int all = sdl_jfont_box_chars_utf8(box.w, flags, -1, "%s", text.c_str());
                expect(before >= 0 && before <= all, "more characters in some lines than in all");
            } else {
                expect(sdl_jfont_box_utf8(b, &box, flags, format.c_str()) == lines,
                       "the box counted its lines differently");
            }
            sdl_jfont_box_size_flags_utf8(&w, &h, box.w, flags, "%s", text.c_str());
            expect(lines == h / cell, "the box returned other lines than it measured");
            expect(w <= std::max<int>(box.w, cell), "a line wider than the box");
            w = std::max<int>(w, box.w); // where alignment may place the lines
            left = box.x, top = box.y;
        }
#pragma clang diagnostic pop
        expect(w >= 0 && h >= 0 && h % cell == 0, "an odd size");
        // NOTE: with markup, a text of tags alone has no cells and no lines.
        expect((h == 0) == text.empty() || (call == box_utf8 && (flags & JFONT_MARKUP)),
               "no lines for a text");
        if (call != box_utf8) {
            expect(w % cell == 0, "an odd width");
            expect((w == 0) == (h == 0), "an empty box for a text");
        }
        if (a) {
            expect_same(a, b, "the text as \"%s\" and as the format drew differently");
            expect_same(a, c, "the direct writes and the blits drew differently");
            expect_inside(a, fill, left - reach_before, top - reach_before,
                          w + reach_before + reach_after, h + reach_before + reach_after,
                          "drew outside the measured box");
        }
    }

    // The conversion writes only into its buffer, sized exactly, and always
    // terminates it; what it makes prints like any text.
    const std::size_t out_size = head[3] * std::size_t{5};
    std::unique_ptr<char[]> out(out_size ? new char[out_size] : nullptr);
    const std::size_t n = sdl_jfont_from_utf8(out.get(), out_size, text.c_str());
    if (out_size) {
        expect(n < out_size && std::strlen(out.get()) == n, "a conversion not terminated");
        sdl_jfont_mprint(a, x, y, wrap, "%s", out.get());
    } else {
        expect(n == 0, "a conversion into no buffer wrote");
    }
    return 0;
}
