// libFuzzer target: the glyph sheet's loader on arbitrary BMP bytes, read
// from memory through the same path as a sheet file (the header check, SDL's
// loader, the colour key), then printed from on real surfaces of several
// depths, in the sheet's own colours and in another.
//
// The input is the whole file. Beyond the sanitizers it checks what the
// library promises: a sheet that loads has its key set and at least one
// pixel; a file that the check refuses loads no sheet; nothing is drawn
// outside the box that sdl_jfont_msize gives; with no sheet nothing is drawn.
#include "font/bmp_check.h"
#include "jfont.h"
#include "support/port.h"
#include "font/face.h"
#include "compat/state.h"
#include "platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Destinations like a display: 32-bit, 8-bit with black at 255, 16 and 24-bit.
constexpr std::array<int, 4> depths = {32, 8, 16, 24};
std::array<SDL_Surface*, depths.size()> surfaces{};

// Every row of the sheet's cells, a sound mark after a full line, and a
// control code, which shows the cell of the space.
constexpr char text[] = "A~\x7F\xA0\xB1\xDE\xDF\xFF z0\x01\xE0\xDE";
constexpr int wrap = 5, x = -3, y = 2;

Uint32 raw(const SDL_Surface* s, int px, int py)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + py * s->pitch +
                     px * s->format->BytesPerPixel;
    Uint32 v = 0;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    return v;
}

void expect(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "load_fuzz: %s\n", what);
        std::abort();
    }
}

// Draws the text on s, filled with fill beforehand, and checks that every
// changed pixel lies in the measured box; gives whether any changed.
bool print_inside(SDL_Surface* s, Uint32 fill, int w, int h)
{
    SDL_FillRect(s, nullptr, fill);
    sdl_jfont_mprint(s, x, y, wrap, "%s", text);
    bool drawn = false;
    for (int py = 0; py < s->h; ++py)
        for (int px = 0; px < s->w; ++px)
            if (raw(s, px, py) != fill) {
                drawn = true;
                expect(px >= x && px < x + w && py >= y && py < y + h,
                       "drew outside the measured box");
            }
    return drawn;
}

// SDL carries no coverage instrumentation here, so the fuzzer would keep only
// inputs that take new paths through the library. Each kind of sheet that
// SDL makes takes a path of its own here, so that an input which loads into
// a new kind is kept too.
void note_kind(const SDL_Surface* sheet)
{
    static volatile int kinds = 0;
    const SDL_PixelFormat* f = sheet->format;
    switch (f->BitsPerPixel) {
    case 8: kinds = kinds + (f->palette && f->palette->ncolors < 256 ? 1 : 2); break;
    case 15: kinds = kinds + 3; break;
    case 16: kinds = kinds + 4; break;
    case 24: kinds = kinds + 5; break;
    case 32: kinds = kinds + (f->Amask ? 6 : 7); break;
    default: kinds = kinds + 8; break;
    }
    if (sheet->w >= 320 && sheet->h >= 48)
        kinds = kinds + 9; // every cell on the sheet
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (SDL_Init(0) < 0)
        std::abort();
    for (std::size_t i = 0; i < depths.size(); ++i) {
        surfaces[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 24, depths[i], 0, 0, 0, 0);
        if (!surfaces[i])
            std::abort();
    }
    std::array<SDL_Color, 256> grey;
    for (int i = 0; i < 256; ++i)
        grey[i] = {Uint8(255 - i), Uint8(255 - i), Uint8(255 - i), 0};
    test::set_colours(surfaces[1], grey.data(), 0, 256);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int length = static_cast<int>(std::min<std::size_t>(size, INT32_MAX));
    const bool holds = jfont_bmp_holds_pixels(
        data, std::min(size, jfont_bmp_header_size), static_cast<std::int64_t>(size));

    sdl_jfont_quit();
    jfont_replace_face(jfont_default().font, jfont_byte_face,
                       jfont_read_sheet(reinterpret_cast<jfont_stream*>(SDL_RWFromConstMem(data, length))));
    if (jfont_sheet) {
        expect(holds, "a sheet loaded from a file that the check refuses");
        expect(jfont_sheet->w > 0 && jfont_sheet->h > 0, "an empty sheet");
        Uint32 key;
        expect(jfont_get_key(jfont_sheet, &key), "a sheet without its key");
        note_kind(jfont_sheet);
    }

    int w = 0, h = 0;
    sdl_jfont_msize(&w, &h, wrap, "%s", text);
    const Uint32 fill = 0x5A5A5A5Au;
    for (int colour = 0; colour < 2; ++colour) {
        if (colour)
            sdl_jfont_color(255, 64, 0); // -1 and nothing changed for a true-colour sheet
        for (SDL_Surface* s : surfaces) {
            const int bits = s->format->BitsPerPixel;
            const bool drawn = print_inside(s, fill & (bits == 32 ? ~0u : (1u << bits) - 1), w, h);
            expect(jfont_sheet || !drawn, "drew without a sheet");
        }
    }
    sdl_jfont_color_reset();
    sdl_jfont_quit();
    return 0;
}
