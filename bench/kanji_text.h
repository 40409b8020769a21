// The kanji and kana that the benchmarks draw: four lines of 40 full-width
// characters, every one a cell of the full-width sheet and 8 pixels wide in
// the font too, so that SDL_ttf draws the same pixels.
#pragma once

#include <array>

inline constexpr int kanji_lines = 4;
inline constexpr int kanji_per_line = 40;
inline constexpr int kanji_glyphs = kanji_lines * kanji_per_line;
inline constexpr std::array<const char*, kanji_lines> kanji_source = {
    "昔々、ある山里に心の優しい若者が住んでいました。若者は毎朝早く起きて、畑を耕し、",
    "村の人々を助けていました。ある日、若者は森の奥で光る不思議な石を見つけました。そ",
    "の石を手に取ると、遠い国の王様の声が聞こえてきました。「勇者よ、我が国を救ってく",
    "れ」と。若者は旅に出る決心をしました。長い旅の始まりです。仲間と共に魔王を倒す！",
};
