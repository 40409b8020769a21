// jfont_scenes DIR: draws the same scenes on surfaces of four pixel formats
// (and, built against SDL2 or SDL3, through the software renderer) and saves
// each as a BMP in DIR. Its SDL calls that differ between SDL versions go
// through the tests' port (support/port.h), so that every SDL draws them.
// Built natively and for another system, the two sets of files must match
// byte for byte: what a port changes shows as a differing file.
#include "scenes.h"

#include "jfont.h"
#include "support/port.h"

#include <array>
#include <cstdio>

namespace {

struct Format {
    const char* name;
    int bits;
    Uint32 r, g, b, a;
};

constexpr std::array formats{
    Format{"argb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
    Format{"rgb565", 16, 0xF800, 0x07E0, 0x001F, 0},
    Format{"rgb24", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    Format{"index8", 8, 0, 0, 0, 0},
};

// A palette of 6 x 6 x 6 colours, so that every colour drawn has a near entry.
void give_palette(SDL_Surface* s)
{
    std::array<SDL_Color, 216> colours{};
    for (int i = 0; i < 216; ++i)
        colours[i] = SDL_Color{Uint8(i / 36 * 51), Uint8(i / 6 % 6 * 51), Uint8(i % 6 * 51), 255};
    test::set_colours(s, colours.data(), 0, int(colours.size()));
}

} // namespace

void scenes::draw_on_surface(SDL_Surface* s)
{
    test::fill_rect(s, nullptr, test::map_rgb(s, 0, 0, 128));
    sdl_jfont_print(s, 2, 2, "jfont %d%% %s", 42, "\xB1\xB2\xB3");
    sdl_jfont_color(255, 216, 0);
    sdl_jfont_mprint(s, -3, 12, 12, "Cut at the left edge, wrapped");
    sdl_jfont_color_reset();
    sdl_jfont_scale(2);
    sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 200, 0, 0);
    sdl_jfont_print_utf8(s, 4, 38, "漢字かな");
    sdl_jfont_scale(1);
    sdl_jfont_effect(JFONT_EFFECT_SHADOW, 0, 0, 0);
    sdl_jfont_color(128, 255, 128);
    SDL_Rect box{4, 60, 96, 40};
    sdl_jfont_box_utf8(s, &box, JFONT_ALIGN_CENTER, "「こんにちは。」ｶﾞｯﾃﾝ! A word, and ーー々、ゃ");
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    sdl_jfont_color_reset();
    SDL_Rect clip{100, 20, 30, 30};
    test::set_clip(s, &clip);
    sdl_jfont_mprint_utf8(s, 96, 16, 6, "切り取りの中だけ");
    test::set_clip(s, nullptr);
    sdl_jfont_print_utf8(s, width - 20, height - 4, "端①㋿〓");
}

bool scenes::save(SDL_Surface* s, const std::string& dir, const char* name)
{
    const std::string path = dir + "/" + name + ".bmp";
    if (test::save_bmp(s, path.c_str()))
        return true;
    std::fprintf(stderr, "jfont_scenes: cannot save %s: %s\n", path.c_str(), SDL_GetError());
    return false;
}

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: jfont_scenes DIR SHEET KANJI_SHEET\n");
        return 2;
    }
    using namespace scenes;
    const std::string dir = argv[1];
    if (!test::init(0) || sdl_jfont_load(argv[2]) != 0 || sdl_jfont_load_kanji(argv[3]) != 0) {
        std::fprintf(stderr, "jfont_scenes: %s\n", SDL_GetError());
        return 1;
    }
    bool saved = true;
    for (const Format& f : formats) {
        SDL_Surface* s = test::create_surface(width, height, f.bits, f.r, f.g, f.b, f.a);
        if (!s) {
            std::fprintf(stderr, "jfont_scenes: no %s surface: %s\n", f.name, SDL_GetError());
            return 1;
        }
        if (f.bits == 8)
            give_palette(s);
        draw_on_surface(s);
        saved = save(s, dir, f.name) && saved;
        test::free_surface(s);
    }
#ifdef JFONT_SCENES_RENDER
    saved = draw_through_renderer(dir) && saved;
#endif
    sdl_jfont_quit();
    SDL_Quit();
    return saved ? 0 : 1;
}
