// The direct writes against SDL's blits, which stay the reference: every
// scene drawn twice, once as the library chooses and once with it held to
// its blits, and the two compared pixel for pixel, raw value and all. On
// every kind of destination (8 bits with a palette, 15 and 16, 24 in both
// byte orders, 32 with and without alpha), with and without a colour key
// of its own, at every scale, with no effect, a shadow and an outline, in
// several colours, cut by clip rectangles and the surface's edges, at
// negative and far positions, from the byte sheet, the full-width sheet,
// a true-colour sheet and a sheet of three inks made one by
// sdl_jfont_color. The blits counted tell which way each scene went.
#include "jfont.h"
#include "compat/state.h"
#include "support/port.h"
#include "support/surfaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A destination's format, as SDL_CreateRGBSurface takes it.
struct Format {
    const char* name;
    int bits;
    Uint32 r, g, b, a;
};

constexpr Format formats[] = {
    {"8-bit", 8, 0, 0, 0, 0},
    {"RGB565", 16, 0xF800, 0x07E0, 0x001F, 0},
    {"RGB555", 16, 0x7C00, 0x03E0, 0x001F, 0},
    {"ARGB4444", 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {"RGB24", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {"BGR24", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0},
    {"XRGB8888", 32, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {"ARGB8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
    {"ABGR8888", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
    {"RGBA8888", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
    {"XBGR8888", 32, 0x0000FF, 0x00FF00, 0xFF0000, 0},
};

// The palettes of an 8-bit destination. None holds the shipped ink (white)
// or the colours below exactly but "sheet's", whose first two entries are
// the shipped sheet's own, so that SDL may copy its indices as they are;
// "white twice" has white before the sheet's ink index, where only the blit
// can tell which of the two it writes.
enum class palette { spread, sheets, white_twice };

SDL_Color entry(int i)
{
    return {Uint8(i * 37 + 11), Uint8(i * 91 + 3), Uint8(i * 53 + 7), 255};
}

void give_palette(SDL_Surface* s, palette kind)
{
    std::vector<SDL_Color> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[i] = entry(i);
    if (kind == palette::sheets)
        colours[0] = {0, 0, 0, 255}, colours[1] = {255, 255, 255, 255};
    if (kind == palette::white_twice)
        colours[0] = colours[1] = {255, 255, 255, 255};
    test::set_colours(s, colours.data(), 0, 256);
}

// The byte sheet while a scene is drawn: the shipped one, the same saved
// as 24 and as 32 bits, or the test's fixture of three inks (index 1 to 3)
// coloured as one.
enum class sheet { shipped, true_24, true_32, three_inks };

struct Scene {
    int scale;
    int effect;
    SDL_Color effect_colour;
    bool coloured;   // sdl_jfont_color, else the sheets' own colours
    SDL_Color ink;
    int clip;        // 0: none, 1: a rectangle within, 2: an empty one
};

constexpr int scene_w = 120, scene_h = 72;

constexpr long scene_calls = 9;

// The calls of a scene (scene_calls): cut by the top-left corner, wrapped, past the
// right and bottom edges, at the edges of 16 bits and beyond them, kanji
// and kana through UTF-8, a box, and a box of markup's colours.
void draw_scene(SDL_Surface* d)
{
    const int a = jfont_default().look.scale * 8; // the advance
    sdl_jfont_print(d, -3, -5, "Hi, %s!", "\xDC\xB0\xD9\xC4\xDE");
    sdl_jfont_mprint(d, a / 2 + 1, a + 2, 5, "%s", "jfont \xB6\xDE\xD3 0123456789");
    sdl_jfont_print_utf8(d, scene_w - a * 2 - 3, scene_h - a / 2, "漢字かなｶﾅ");
    sdl_jfont_print(d, 32767 - a, 32767 - a, "far");
    sdl_jfont_print(d, -32768, 0, "%s", std::string(64, 'W').c_str());
    sdl_jfont_print(d, 40000, 3, "beyond");
    sdl_jfont_print_utf8(d, -a - 1, scene_h / 2, "「東京」、ＡＢ");
    const SDL_Rect box{Sint16(a), Sint16(scene_h / 3), Uint16(scene_w - a), 0};
    sdl_jfont_box_utf8(d, &box, JFONT_ALIGN_RIGHT, "%s", "日本語の文章は、こう組む。");
    // Markup's colours, nested, in either case of hex digits.
    const SDL_Rect marked{Sint16(-a / 2), Sint16(scene_h * 2 / 3), Uint16(scene_w), 0};
    sdl_jfont_box_utf8(d, &marked, JFONT_ALIGN_LEFT | JFONT_MARKUP, "%s",
                       "{color=#FF4040}ﾕｳｼｬ{/color} found {color=#40c0ff}薬草{color=#FFD800}x{/color}2{/color}!");
}

class Direct : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        // The true-colour sheets: the shipped one's white ink on black, the key.
        ASSERT_EQ(sdl_jfont_load(JFONT_SHEET_PATH), 0);
        for (const int bits : {24, 32}) {
            SDL_Surface* s = test::create_surface(jfont_sheet->w, jfont_sheet->h, bits, 0xFF0000,
                                                  0xFF00, 0xFF, 0);
            test::fill_rect(s, nullptr, 0);
            test::blit(jfont_sheet, s);
            paths.push_back(test::save_temp_bmp(s, "sheet-" + std::to_string(bits) + ".bmp"));
            test::free_surface(s);
        }
        SDL_Surface* fixture = test::make_fixture_sheet(true);
        paths.push_back(test::save_temp_bmp(fixture, "three-inks.bmp"));
        test::free_surface(fixture);
        ASSERT_EQ(sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH), 0);
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_quit();
        SDL_Quit();
    }
    void TearDown() override
    {
        jfont_switch.blit_only = false;
        sdl_jfont_scale(1);
        sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
        sdl_jfont_color_reset();
    }

    static bool load(sheet kind)
    {
        switch (kind) {
        case sheet::shipped: return sdl_jfont_load(JFONT_SHEET_PATH) == 0;
        case sheet::true_24: return sdl_jfont_load(paths[0].c_str()) == 0;
        case sheet::true_32: return sdl_jfont_load(paths[1].c_str()) == 0;
        case sheet::three_inks: return sdl_jfont_load(paths[2].c_str()) == 0;
        }
        return false;
    }

    static inline std::vector<std::string> paths; // the 24-bit, the 32-bit, the three inks
};

SDL_Surface* make_destination(const Format& f, palette p, bool keyed)
{
    SDL_Surface* s = test::create_surface(scene_w, scene_h, f.bits, f.r, f.g, f.b, f.a);
    if (!s)
        return nullptr;
    if (f.bits == 8)
        give_palette(s, p);
    const Uint32 background = test::map_rgb(s, 0, 0, 128);
    test::fill_rect(s, nullptr, background);
    if (keyed) // its own key, which blits onto it leave alone: navy's, and white's
        test::set_key(s, f.bits == 8 ? background : test::map_rgb(s, 255, 255, 255));
    return s;
}

// Draws the scene on a fresh destination, the blits held to or not; gives
// the blits that SDL was asked for.
long draw(SDL_Surface* d, const Scene& scene, bool blits)
{
    jfont_switch.blit_only = blits;
    EXPECT_EQ(sdl_jfont_scale(scene.scale), 0);
    const SDL_Color e = scene.effect_colour;
    EXPECT_EQ(sdl_jfont_effect(scene.effect, e.r, e.g, e.b), 0);
    if (scene.coloured)
        sdl_jfont_color(scene.ink.r, scene.ink.g, scene.ink.b);
    else
        sdl_jfont_color_reset();
    const SDL_Rect within{7, 5, scene_w - 20, scene_h - 13};
    const SDL_Rect empty{30, 30, 0, 0};
    test::set_clip(d, scene.clip == 0 ? nullptr : scene.clip == 1 ? &within : &empty);
    test::reset_blits();
    draw_scene(d);
    jfont_switch.blit_only = false;
    return test::blits();
}

std::string describe(const Format& f, palette p, bool keyed, sheet s, const Scene& scene)
{
    static const char* const sheets[] = {"shipped", "24-bit", "32-bit", "three-inks"};
    static const char* const palettes[] = {"spread", "sheets", "white-twice"};
    std::string out = std::string(f.name) + (f.bits == 8 ? std::string("-") + palettes[int(p)] : "") +
                      (keyed ? "-keyed" : "") + "-" + sheets[int(s)] + "-scale-" +
                      std::to_string(scene.scale) + "-effect-" + std::to_string(scene.effect) +
                      (scene.coloured ? "-coloured" : "") + "-clip-" + std::to_string(scene.clip);
    return out;
}

// Whether the library should write directly: a sheet of one ink colour
// (three inks only once coloured as one), never a true-colour one on 8
// bits, and on 8 bits not where the blit alone knows the index.
bool direct_expected(const Format& f, palette p, sheet s, const Scene& scene)
{
    if (s == sheet::three_inks && !scene.coloured)
        return false;
    if (f.bits == 8 && (s == sheet::true_24 || s == sheet::true_32))
        return false;
    return !(f.bits == 8 && p == palette::white_twice && !scene.coloured);
}

// Draws the scene both ways on destinations of format f and compares them;
// gives whether the library wrote it directly, as it should have.
bool drawn_alike(const Format& f, palette p, bool keyed, sheet s, const Scene& scene)
{
    const std::string what = describe(f, p, keyed, s, scene);
    SDL_Surface* written = make_destination(f, p, keyed);
    SDL_Surface* blitted = make_destination(f, p, keyed);
    if (!written || !blitted) {
        ADD_FAILURE() << what << ": " << SDL_GetError();
        return false;
    }
    const long written_blits = draw(written, scene, false);
    const long blits = draw(blitted, scene, true);
    const std::string diff = test::compare(written, blitted, what, 0xFFFFFFFF);
    test::free_surface(written);
    test::free_surface(blitted);
    EXPECT_EQ(diff, "");
    if (direct_expected(f, p, s, scene)) {
        // SDL 1.2's compatibility layer is asked one blit of nothing a call.
        EXPECT_LE(written_blits, scene_calls) << what << ": not written directly";
        return true;
    }
    if (blits > 2 * scene_calls) { // the calls from the full-width sheet alone may still be written
        EXPECT_GT(written_blits, scene_calls) << what << ": written, not blitted";
    }
    return false;
}

TEST_F(Direct, EveryFormatScaleEffectColourAndClipDrawsAsTheBlit)
{
    const SDL_Color colours[] = {{255, 64, 0, 255}, {10, 200, 30, 255}};
    const SDL_Color effect_colours[] = {{0, 0, 0, 255}, {250, 200, 10, 255}, {0, 0, 128, 255}};
    const int effects[] = {JFONT_EFFECT_NONE, JFONT_EFFECT_SHADOW, JFONT_EFFECT_OUTLINE};
    int direct = 0, compared = 0;
    for (const sheet s : {sheet::shipped, sheet::true_24, sheet::true_32, sheet::three_inks}) {
        ASSERT_TRUE(load(s));
        for (const Format& f : formats)
            for (const palette p : {palette::spread, palette::sheets, palette::white_twice})
                for (int k = 0; k < 2 * 8 * 3 * 3 && (f.bits == 8 || p == palette::spread); ++k) {
                    // Every key, scale, effect and clip; the colours taken in turn.
                    const bool keyed = k % 2;
                    const int n = k / 2 % 8 + 1, effect = effects[k / 16 % 3], clip = k / 48;
                    const Scene scene{n, effect, effect_colours[k % 3],
                                      s == sheet::three_inks || k / 3 % 2 == 1, colours[k / 5 % 2], clip};
                    direct += drawn_alike(f, p, keyed, s, scene);
                    ++compared;
                    if (HasFailure())
                        return;
                }
    }
    EXPECT_GT(direct, compared / 2);
}

// What the direct writes leave to the blits: a destination that its
// caller holds locked gets nothing drawn, as SDL's blit refuses it, and
// one run-length encoded is drawn by the blits, which lock it.
TEST_F(Direct, ALockedOrEncodedDestinationIsTheBlits)
{
    ASSERT_TRUE(load(sheet::shipped));
    const Format& xrgb = formats[6];
    ASSERT_STREQ(xrgb.name, "XRGB8888");
    for (const int n : {1, 2})
        for (const int effect : {JFONT_EFFECT_NONE, JFONT_EFFECT_OUTLINE}) {
            const Scene scene{n, effect, {250, 0, 0, 255}, false, {}, 0};
            const std::string what = "scale-" + std::to_string(n) + "-effect-" + std::to_string(effect);
            SDL_Surface* locked = make_destination(xrgb, palette::spread, false);
            SDL_Surface* untouched = make_destination(xrgb, palette::spread, false);
            ASSERT_TRUE(test::lock(locked));
            draw(locked, scene, false);
            SDL_UnlockSurface(locked);
            EXPECT_EQ(test::compare(locked, untouched, what + "-locked"), "");

            SDL_Surface* encoded = make_destination(xrgb, palette::spread, false);
            SDL_Surface* blitted = make_destination(xrgb, palette::spread, false);
            SDL_Surface* scratch = make_destination(xrgb, palette::spread, false);
            for (SDL_Surface* s : {encoded, blitted}) { // SDL encodes it as it first blits from it
                test::set_rle_key(s, test::map_rgb(s, 255, 0, 255));
                test::blit(s, scratch);
            }
            const long blits = draw(encoded, scene, false);
            if (SDL_MUSTLOCK(encoded)) { // SDL 1.2's compatibility layer keeps its pixels as they are
                EXPECT_GT(blits, scene_calls) << what << ": not blitted";
            }
            draw(blitted, scene, true);
            // Their pixels, to be had while they are locked, compared as copies.
            SDL_Surface* copies[2] = {make_destination(xrgb, palette::spread, false),
                                      make_destination(xrgb, palette::spread, false)};
            ASSERT_TRUE(test::lock(encoded) && test::lock(blitted));
            for (int y = 0; y < scene_h; ++y)
                for (int x = 0; x < scene_w; ++x) {
                    test::write_raw(copies[0], x, y, test::pixel(encoded, x, y));
                    test::write_raw(copies[1], x, y, test::pixel(blitted, x, y));
                }
            SDL_UnlockSurface(encoded);
            SDL_UnlockSurface(blitted);
            EXPECT_EQ(test::compare(copies[0], copies[1], what + "-encoded"), "");
            long drawn = 0;
            for (int y = 0; y < scene_h; ++y)
                for (int x = 0; x < scene_w; ++x)
                    drawn += test::pixel(copies[0], x, y) != test::pixel(untouched, x, y);
            EXPECT_GT(drawn, 0) << what << ": nothing drawn on the encoded destination";
            for (SDL_Surface* s : {scratch, copies[0], copies[1]})
                test::free_surface(s);
            for (SDL_Surface* s : {locked, untouched, encoded, blitted})
                test::free_surface(s);
        }
}

} // namespace
