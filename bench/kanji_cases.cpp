// Kanji and kana through the UTF-8 path: four lines of 40 full-width
// characters from the full-width sheet against the byte path's glyphs and
// against SDL_ttf drawing the same text; the character list through the
// UTF-8 path; and loading the full-width sheet, in time and heap.
#include "bench.h"
#include "jfont.h"
#include "kanji_text.h"

#include <array>
#include <string>

#include <malloc.h>

namespace {

std::array<std::string, kanji_lines> kanji_text; // kanji_source's lines
std::string all_kanji;                           // the same as one text
std::string list_utf8;                           // the character list's bytes as UTF-8

bool load_kanji_sheet() { return sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH) == 0; }

// ---- the cases' drawing ----------------------------------------------------

void draw_print_utf8_kanji()
{
    for (int i = 0; i < kanji_lines; ++i)
        sdl_jfont_print_utf8(screen, 0, line_y(i), "%s", kanji_text[i].c_str());
}

void draw_mprint_utf8_kanji()
{
    sdl_jfont_mprint_utf8(screen, 0, 0, kanji_per_line, "%s", all_kanji.c_str());
}

void draw_ttf_kanji_each_frame()
{
    for (int i = 0; i < kanji_lines; ++i)
        draw_ttf_line(kanji_text[i], line_y(i));
}

void draw_print_utf8_list()
{
    sdl_jfont_mprint_utf8(screen, 0, 0, list_wrap, "%s", list_utf8.c_str());
}

void reload_kanji_sheet() { load_kanji_sheet(); }

// The heap in use, in bytes: NOTE: large blocks, such as a sheet's pixels,
// may be mapped on their own rather than taken from the heap's arena, and
// glibc counts those apart.
long heap_in_use()
{
    const auto info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// The heap that the loaded full-width sheet keeps, in bytes.
long kanji_sheet_heap_bytes()
{
    sdl_jfont_load_kanji("");
    const long before = heap_in_use();
    load_kanji_sheet();
    return heap_in_use() - before;
}

using enum sheet_kind;
using enum sheet_read;

constexpr const char* kanji_print = "jfont_print_utf8_kanji"; // the pixels the kanji cases draw

constexpr bench_case cases[] = {
    {"jfont_mprint_utf8_list", "sdl_jfont_mprint_utf8, the list as UTF-8, wrap 40, one call",
     shipped, byte_sheet, "jfont_print", list_glyphs, draw_print_utf8_list},
    {"jfont_print_utf8_kanji", "sdl_jfont_print_utf8, 160 kanji and kana, one call a line",
     shipped, kanji_sheet, nullptr, kanji_glyphs, draw_print_utf8_kanji},
    {"jfont_mprint_utf8_kanji", "sdl_jfont_mprint_utf8, 160 kanji and kana, wrap 40, one call",
     shipped, kanji_sheet, kanji_print, kanji_glyphs, draw_mprint_utf8_kanji},
    {"ttf_kanji_each_frame",
     "SDL_ttf: render a line of the 160 kanji and kana (solid, 8 px), blit, free", shipped, none,
     kanji_print, kanji_glyphs, draw_ttf_kanji_each_frame},
    {"load_kanji_sheet", "sdl_jfont_load_kanji of the shipped full-width sheet, the last freed",
     shipped, kanji_sheet, nullptr, 1, reload_kanji_sheet, 1, JFONT_EFFECT_NONE,
     kanji_sheet_heap_bytes},
};

} // namespace

std::span<const bench_case> kanji_cases() { return cases; }

std::string list_as_utf8(int from, int count)
{
    std::string out;
    for (int i = from; i < from + count && i < list_glyphs; ++i) {
        const auto c = static_cast<unsigned char>(char_list.bytes[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const char32_t u = c - 0xA1 + 0xFF61;
        out += static_cast<char>(0xE0 | u >> 12);
        out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

bool set_up_kanji()
{
    for (int i = 0; i < kanji_lines; ++i) {
        kanji_text[i] = kanji_source[i];
        all_kanji += kanji_source[i];
    }
    list_utf8 = list_as_utf8(0, list_glyphs);
    return load_kanji_sheet();
}
