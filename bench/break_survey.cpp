// The lines that boxes break real paragraphs into, read back from what the
// library draws: for every paragraph on standard input (one a line, UTF-8)
// and every width in cells named on the command line, the box is drawn on
// a surface wider than it, and each line's cells are counted up to its last
// inked one. With --phrases the boxes break between phrases
// (JFONT_WRAP_PHRASES). bench/break_survey.py turns that into the line
// breaking survey of bench/results.md.
//
//   break_survey [--phrases] CELLS... < paragraphs.txt
//
// Prints one line per paragraph and width: the width in cells, the lines
// that sdl_jfont_box_utf8 returns without drawing, the size that
// sdl_jfont_box_size_flags_utf8 gives with the same flags, and the cells of
// each drawn line.
#include "jfont.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int cell = 8;
constexpr int beyond = 64;             // cells drawn right of the box, to see a line too wide
constexpr Uint32 background = 0x000080; // navy, which no glyph's ink is

// Cells of each line of the box as drawn, up to the last inked one.
std::vector<int> drawn_cells(const std::string& paragraph, int cells, int flags, int lines)
{
    std::vector<int> out;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, (cells + beyond) * cell,
                                          std::max(lines, 1) * cell, 32, 0xFF0000, 0xFF00,
                                          0xFF, 0);
    if (!s)
        return out;
    SDL_FillRect(s, nullptr, background);
    SDL_Rect box{0, 0, static_cast<Uint16>(cells * cell), 0};
    sdl_jfont_box_utf8(s, &box, flags, "%s", paragraph.c_str());
    SDL_LockSurface(s);
    for (int line = 0; line < lines; ++line) {
        int right = 0;
        for (int y = line * cell; y < (line + 1) * cell; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              y * s->pitch);
            for (int x = s->w - 1; x >= right; --x)
                if ((row[x] & 0xFFFFFF) != background) {
                    right = x + 1;
                    break;
                }
        }
        out.push_back((right + cell - 1) / cell);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1, flags = JFONT_ALIGN_LEFT;
    if (argc > 1 && std::strcmp(argv[1], "--phrases") == 0) {
        flags |= JFONT_WRAP_PHRASES;
        first = 2;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: break_survey [--phrases] CELLS... < paragraphs.txt\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || sdl_jfont_load(JFONT_SHEET_PATH) != 0 ||
        sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH) != 0) {
        std::fprintf(stderr, "break_survey: cannot load the sheets: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<int> widths;
    for (int i = first; i < argc; ++i)
        widths.push_back(std::atoi(argv[i]));
    for (std::string paragraph; std::getline(std::cin, paragraph);)
        for (const int cells : widths) {
            const SDL_Rect box{0, 0, static_cast<Uint16>(cells * cell), 0};
            const int lines = sdl_jfont_box_utf8(nullptr, &box, flags, "%s", paragraph.c_str());
            int w = 0, h = 0;
            sdl_jfont_box_size_flags_utf8(&w, &h, cells * cell, flags, "%s", paragraph.c_str());
            std::printf("%d\t%d\t%d\t%d\t", cells, lines, w, h);
            const char* separator = "";
            for (const int n : drawn_cells(paragraph, cells, flags, lines)) {
                std::printf("%s%d", separator, n);
                separator = ",";
            }
            std::printf("\n");
        }
    sdl_jfont_quit();
    SDL_Quit();
    return 0;
}
