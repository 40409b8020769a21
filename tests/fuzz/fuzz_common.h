// What the print fuzzers share: the input's layout (print_fuzz.cpp describes
// it), the destinations and sheets it chooses from, and setting the library
// up as an input says. render_fuzz.cpp reads the same inputs, so the seed
// corpus serves both.
#pragma once

#include "jfont.h"
#include "support/port.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace fuzz {

struct Kind {
    int w, h, bits;
};
inline constexpr std::array<Kind, 10> kinds = {{
    {1, 1, 32}, {7, 5, 8}, {13, 9, 16}, {13, 9, 24}, {40, 24, 32},
    {64, 3, 8}, {3, 64, 24}, {33, 17, 15}, {320, 16, 32}, {9, 9, 32},
}};

inline SDL_Surface* make_surface(const Kind& k)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, k.w, k.h, k.bits, 0, 0, 0, 0);
}

inline std::int32_t le32(const unsigned char* p)
{
    return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 |
                                     static_cast<std::uint32_t>(p[3]) << 24);
}

inline void expect(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

// An input's header and text, as print_fuzz.cpp lays them out.
struct Input {
    unsigned char head[20] = {};
    std::string text; // up to its first NUL
    std::size_t which; // a destination kind, or kinds.size() for none
    int sheet, kanji;  // the sheet: real, tiny 8-bit, tiny 24-bit, none; the full-width one
    bool utf8;
    std::int32_t x, y, wrap;
    int scale, effect;
    int flags;         // a box's: an alignment, JFONT_MARKUP, JFONT_WRAP_PHRASES
    bool page;         // the box drawn as a page, from first_line, typed out to shown
    int first_line, shown;
    SDL_Rect box; // at x and y, cut to 16 bits, wrap's halves its width and height
    bool clip;
    SDL_Rect clip_rect; // from bytes of its own, so that it falls anywhere near the pen

    Input(const std::uint8_t* data, std::size_t size)
    {
        std::memcpy(head, data, size < sizeof head ? size : sizeof head);
        if (size > sizeof head)
            text = std::string(reinterpret_cast<const char*>(data) + sizeof head,
                               size - sizeof head).c_str();
        which = head[0] % (kinds.size() + 1);
        sheet = head[1] & 3;
        kanji = head[1] >> 2 & 1;
        utf8 = head[1] & 8;
        x = le32(head + 4), y = le32(head + 8), wrap = le32(head + 12);
        scale = 1 + (head[2] >> 2 & 7);
        effect = head[2] >> 5 & 3;
        flags = head[3] % 4 | (head[1] & 0x10 ? JFONT_MARKUP : 0) |
                (head[1] & 0x20 ? JFONT_WRAP_PHRASES : 0);
        page = head[1] & 0x40;
        first_line = head[16] % 8 - 1;
        shown = head[17] - 1;
        box = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(wrap),
               static_cast<Uint16>(static_cast<std::uint32_t>(wrap) >> 16)};
        clip = head[2] & 2;
        clip_rect = {static_cast<Sint16>(head[16] % 80 - 20),
                     static_cast<Sint16>(head[17] % 80 - 20),
                     static_cast<Uint16>(head[18] % 64), static_cast<Uint16>(head[19] % 64)};
    }
};

// The real sheet and two tiny odd-sized ones, and which of them (and
// whether the full-width sheet) the library has loaded.
struct Sheets {
    std::array<std::string, 3> paths; // real, tiny 8-bit, tiny 24-bit
    int loaded = -1;
    int loaded_kanji = -1; // the full-width sheet: 1 loaded, 0 not, -1 not known
    const char* kanji_path;

    // A tiny sheet whose every pixel is drawn, the key's raw 0 aside.
    static std::string save_tiny(int w, int h, int bits, const char* name)
    {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bits, 0, 0, 0, 0);
        if (bits == 8) {
            SDL_Color colours[4] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}, {0, 9, 0, 0}};
            test::set_colours(s, colours, 0, 4);
        }
        auto* pixels = static_cast<Uint8*>(s->pixels);
        for (int i = 0; i < s->pitch * h; ++i)
            pixels[i] = static_cast<Uint8>(bits == 8 ? i % 4 : i * 37);
        const char* dir = std::getenv("TMPDIR");
        const std::string path = std::string(dir && *dir ? dir : "/tmp") + "/jfont-fuzz-" +
                                 std::to_string(getpid()) + "-" + name;
        SDL_SaveBMP(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }

    Sheets(const char* real, const char* kanji)
        : paths{real, save_tiny(13, 11, 8, "tiny8.bmp"), save_tiny(21, 5, 24, "tiny24.bmp")},
          kanji_path(kanji)
    {
    }

    void remove_tiny() const
    {
        std::remove(paths[1].c_str());
        std::remove(paths[2].c_str());
    }

    // Loads what the input asks for, unless it is loaded already.
    void load(const Input& in)
    {
        if (in.sheet != loaded) {
            if (in.sheet < 3)
                expect(sdl_jfont_load(paths[in.sheet].c_str()) == 0, "a good sheet failed to load");
            else
                sdl_jfont_quit(), loaded_kanji = 0;
            loaded = in.sheet;
        }
        if (in.kanji != loaded_kanji) {
            // A load that fails leaves no full-width sheet.
            expect(sdl_jfont_load_kanji(in.kanji ? kanji_path : "") == (in.kanji ? 0 : -1),
                   "the full-width sheet loaded otherwise than expected");
            loaded_kanji = in.kanji;
        }
    }
};

} // namespace fuzz
