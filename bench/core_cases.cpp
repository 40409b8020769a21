// The core API against the calls it stands beside: the character list and
// the elder's box drawn with a font object and a style by sdl_jfont_draw,
// each against the old function that draws the same pixels, and the same
// box with an outline at scale 2 in a style of its own.
#include "bench.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <string>

namespace {

sdl_jfont_font* font = nullptr; // the shipped sheets, opened as a font of its own

std::array<std::string, list_lines> list_lines_utf8; // the character list's lines as UTF-8

// The same lines through the old UTF-8 function, the call that the core
// one stands beside.
void draw_list_print_utf8()
{
    for (int i = 0; i < list_lines; ++i)
        sdl_jfont_print_utf8(screen, 0, line_y(i), "%s", list_lines_utf8[i].c_str());
}

void draw_list()
{
    for (int i = 0; i < list_lines; ++i) {
        const sdl_jfont_box at{0, line_y(i), 0, 0, 0, 0, 0};
        sdl_jfont_draw(screen, font, nullptr, &at, list_lines_utf8[i].c_str(), nullptr);
    }
}

void draw_box()
{
    const sdl_jfont_box box{0, 0, 40 * jfont_cell, 0, 0, 0, 0};
    sdl_jfont_draw(screen, font, nullptr, &box, elder_text().c_str(), nullptr);
}

void draw_box_outlined()
{
    sdl_jfont_style style{};
    style.scale = 2;
    style.effect = JFONT_EFFECT_OUTLINE;
    const sdl_jfont_box box{0, 0, 20 * 2 * jfont_cell, 0, 0, 0, 0};
    sdl_jfont_draw(screen, font, &style, &box, elder_text().c_str(), nullptr);
}

using enum sheet_kind;
using enum sheet_read;

constexpr bench_case cases[] = {
    {"print_utf8_list", "sdl_jfont_print_utf8 of the list's lines as UTF-8, one call a line",
     shipped, none, "jfont_print", list_glyphs, draw_list_print_utf8},
    {"core_draw_list", "sdl_jfont_draw of the list's lines with a font of its own, one call a line",
     shipped, none, "jfont_print", list_glyphs, draw_list},
    {"core_draw_box", "sdl_jfont_draw of the elder's text with a font of its own, 40 cells wide",
     shipped, none, "box_japanese", 160, draw_box},
    {"core_draw_box_outline_scale_2", "the same box at scale 2, outlined, 20 cells wide, by a style",
     shipped, none, nullptr, 160, draw_box_outlined},
};

} // namespace

std::span<const bench_case> core_cases() { return cases; }

bool set_up_core()
{
    for (int i = 0; i < list_lines; ++i)
        list_lines_utf8[std::size_t(i)] = list_as_utf8(i * list_wrap, list_wrap);
    font = sdl_jfont_open_sheets(JFONT_SHEET_PATH, JFONT_KANJI_SHEET_PATH);
    return font != nullptr;
}

void tear_down_core()
{
    sdl_jfont_close(font);
    font = nullptr;
}
