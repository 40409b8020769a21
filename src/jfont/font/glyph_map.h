// The glyph map: for every byte code, the top-left corner of its 8 x 8 cell in
// the sheet. The sheet is 40 cells a row; codes 0x20-0x7F fill rows 0-2 and
// 0xA0-0xFF rows 3-5. Control codes (0x00-0x1F, 0x80-0x9F) have no cell of
// their own and show the cell of 0x20, normally blank.
#pragma once

#include "font/glyph.h"

#include <array>
#include <cstdint>

inline constexpr int jfont_sheet_columns = 40;
inline constexpr jfont_grid jfont_byte_grid{jfont_sheet_columns, 6};

struct jfont_map {
    std::array<int, 256> x{};
    std::array<int, 256> y{};
};

constexpr jfont_map jfont_make_map()
{
    jfont_map map;
    auto fill = [&map](int first_code, int first_row) {
        for (int i = 0; i < 96; ++i) {
            map.x[first_code + i] = i % jfont_sheet_columns * jfont_cell;
            map.y[first_code + i] = (first_row + i / jfont_sheet_columns) * jfont_cell;
        }
    };
    fill(0x20, 0);
    fill(0xA0, 3);
    return map;
}

inline constexpr jfont_map jfont_glyph_map = jfont_make_map();
inline constexpr const std::array<int, 256>& jfont_x = jfont_glyph_map.x;
inline constexpr const std::array<int, 256>& jfont_y = jfont_glyph_map.y;

// The same map as glyphs, which the decoder hands on.
constexpr std::array<jfont_glyph, 256> jfont_make_byte_glyphs()
{
    std::array<jfont_glyph, 256> glyphs{};
    for (int c = 0; c < 256; ++c)
        glyphs[c] = {static_cast<std::uint16_t>(jfont_y[c] / jfont_cell * jfont_sheet_columns + jfont_x[c] / jfont_cell),
                     jfont_byte_face, 0};
    return glyphs;
}

inline constexpr std::array<jfont_glyph, 256> jfont_byte_glyphs = jfont_make_byte_glyphs();

static_assert(jfont_x[0x41] == 264 && jfont_y[0x41] == 0);
static_assert(jfont_x[0xDF] == 184 && jfont_y[0xDF] == 32);
static_assert(jfont_x[0xFF] == 120 && jfont_y[0xFF] == 40);
static_assert(jfont_x[0x0A] == 0 && jfont_y[0x0A] == 0);
