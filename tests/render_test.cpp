// The renderer path against the surface path, pixel for pixel: each case is
// drawn once by a surface function on a surface and once by its renderer
// form through SDL's software renderer (SDL2's or SDL3's) on a surface of the
// same format, and the two must hold the same pixels (and a box give the same
// count of lines), on destinations of several formats: byte and UTF-8 text, wrapping,
// boxes, colour, scale and effects, on palettised and true-colour sheets.
// Then the textures' life: made once per sheet and renderer, gone with the
// sheet, with sdl_jfont_quit and with sdl_jfont_render_release, and on SDL3
// with the renderer itself, which a program destroys without the release.
// Last, the same cases through SDL's OpenGL and GLES2 renderers on a
// virtual X server, where a call's copies from one texture are one list of
// triangles: against the surface path, against one copy a glyph there, under
// the renderer's scale, viewport and clip, and on a target texture.
#include "jfont.h"
#include "compat/state.h"
#include "support/gl_renderer.h"
#include "support/port.h"
#include "support/surfaces.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// The fixture sheets (palettised, every cell different, inks of three
// colours), the shipped ones (white glyphs), the fixture's byte sheet in true
// colour or with alpha, or a byte sheet of 13 x 11 pixels whose cells stop
// at its edges; the full-width fixture beside all but the last two.
enum class Sheets { fixture, shipped, true_colour, alpha, tiny, none };

// The function a case calls, in its surface and its renderer form.
enum class Call { print, mprint, print_utf8, mprint_utf8, box_utf8, box_page_utf8 };

struct Colour {
    bool set;
    Uint8 r, g, b;
};
constexpr Colour own{false, 0, 0, 0};

struct Style {
    int scale = 1;
    int effect = JFONT_EFFECT_NONE;
    Colour effect_colour = own;
};

struct Case {
    const char* name;
    Sheets sheets;
    Call call;
    int x, y, wrap; // a box's corner and width
    std::string text;
    Colour colour = own;
    bool blank = false; // draws nothing, on a surface as through a renderer
    Style style{};
    int height = 0, align = JFONT_ALIGN_LEFT; // a box's; align is its flags
    int first_line = 0, shown = -1;           // a page's
};

const std::string dialogue = "「こんにちは。」ｶﾞｯﾃﾝ! A word, and\nanother line ーー々、ゃ漢字。";

const std::string mixed = "Aｱ漢字かな！①㈱ ～か\u3099\x80é";

const Case cases[] = {
    {"byte_line", Sheets::fixture, Call::print, 3, 5, 0, "SCORE 137 \xB1\xB2\xB3\xDE"},
    {"byte_marks_after_a_full_line", Sheets::fixture, Call::mprint, 8, 8, 3,
     "ABC\xDE\xDF\xDE" "DE"},
    {"byte_every_code", Sheets::fixture, Call::mprint, 0, 0, 40, test::every_code()},
    {"byte_clipped_left_top_right", Sheets::fixture, Call::mprint, -5, -3, 45, test::every_code()},
    {"byte_clipped_bottom", Sheets::fixture, Call::mprint, 7, 233, 30, test::every_code()},
    {"byte_beyond_16_bits", Sheets::fixture, Call::print, 65536 + 10, 0, 0, "AB", own, true},
    {"utf8_line", Sheets::fixture, Call::print_utf8, 2, 9, 0, mixed},
    {"utf8_wrapped_with_marks", Sheets::fixture, Call::mprint_utf8, 16, 16, 3,
     "あいう゛゜ﾞﾟえお漢字"},
    {"utf8_clipped", Sheets::fixture, Call::mprint_utf8, -4, 230, 7, mixed + mixed},
    {"colour", Sheets::fixture, Call::mprint_utf8, 0, 0, 9, mixed, {true, 10, 200, 30}},
    {"colour_black", Sheets::fixture, Call::mprint, 0, 0, 20, test::every_code(), {true, 0, 0, 0}},
    {"colour_white", Sheets::fixture, Call::print_utf8, 0, 0, 0, mixed, {true, 255, 255, 255}},
    {"shipped_own_colours", Sheets::shipped, Call::mprint_utf8, 1, 1, 12, mixed + "SCORE 42"},
    {"shipped_colour", Sheets::shipped, Call::mprint_utf8, 1, 1, 12, mixed,
     {true, 255, 216, 0}},
    {"true_colour_byte_sheet_keeps_its_colours", Sheets::true_colour, Call::print_utf8, 0, 0, 0,
     mixed, {true, 96, 224, 255}},
    {"sheet_with_alpha", Sheets::alpha, Call::mprint, 0, 0, 40, test::every_code()},
    {"no_sheet", Sheets::none, Call::print_utf8, 0, 0, 0, mixed, own, true},
    {"empty", Sheets::fixture, Call::print, 0, 0, 0, "", own, true},
    {"tiny_sheet_cut_at_its_edges", Sheets::tiny, Call::mprint, 1, 2, 9, test::every_code()},
    // Boxes.
    {.name = "box_left", .sheets = Sheets::fixture, .call = Call::box_utf8, .x = 5, .y = 7,
     .wrap = 100, .text = dialogue},
    {.name = "box_centred_in_colour", .sheets = Sheets::fixture, .call = Call::box_utf8, .x = 0,
     .y = 0, .wrap = 151, .text = dialogue, .colour = {true, 255, 216, 0},
     .align = JFONT_ALIGN_CENTER},
    {.name = "box_right_too_low", .sheets = Sheets::fixture, .call = Call::box_utf8, .x = 10,
     .y = 10, .wrap = 150, .text = dialogue, .height = 20, .align = JFONT_ALIGN_RIGHT},
    {.name = "box_scale_2_outline", .sheets = Sheets::shipped, .call = Call::box_utf8, .x = 16,
     .y = 100, .wrap = 288, .text = dialogue + dialogue,
     .style = {2, JFONT_EFFECT_OUTLINE, {true, 0, 0, 0}}, .height = 64},
    // Pages typed out, and colour markup.
    {.name = "page_typed_out_centred", .sheets = Sheets::fixture, .call = Call::box_page_utf8,
     .x = 4, .y = 6, .wrap = 120, .text = dialogue + dialogue, .height = 24,
     .align = JFONT_ALIGN_CENTER, .first_line = 2, .shown = 31},
    {.name = "markup_in_a_box", .sheets = Sheets::fixture, .call = Call::box_utf8, .x = 3,
     .y = 3, .wrap = 130,
     .text = "【{color=#FFD800}長老{/color}】{color=#ff4000}薬草{color=#00ff00}ｶﾞ{/color}を{/color}"
             "{{three}} " + dialogue,
     .colour = {true, 200, 200, 255}, .align = JFONT_MARKUP},
    {.name = "markup_page_scale_2_outline", .sheets = Sheets::shipped, .call = Call::box_page_utf8,
     .x = 16, .y = 40, .wrap = 200,
     .text = "村の{color=#FFD800}長老{/color}は言った。「{color=#40FF40}薬草{/color}を三つ、"
             "{color=#FF4000}北の森{/color}から持ってきておくれ。」" + dialogue,
     .style = {2, JFONT_EFFECT_OUTLINE, {true, 0, 0, 0}}, .height = 48,
     .align = JFONT_MARKUP | JFONT_WRAP_PHRASES, .first_line = 1, .shown = 30},
    {.name = "markup_true_colour_byte_sheet_shadow", .sheets = Sheets::true_colour,
     .call = Call::box_utf8, .x = 0, .y = 0, .wrap = 160,
     .text = "A{color=#FF0000}Bｱ漢{/color}C" + mixed,
     .style = {3, JFONT_EFFECT_SHADOW, {true, 0, 0, 255}}, .align = JFONT_MARKUP},
    // Scale and effects.
    {.name = "scale_2", .sheets = Sheets::fixture, .call = Call::mprint_utf8, .x = 3, .y = 1,
     .wrap = 19, .text = mixed + mixed, .style = {2}},
    {.name = "scale_3_shadow_clipped", .sheets = Sheets::fixture, .call = Call::mprint,
     .x = -7, .y = -5, .wrap = 15, .text = test::every_code(),
     .style = {3, JFONT_EFFECT_SHADOW, {true, 255, 0, 255}}},
    {.name = "scale_8_outline_clipped", .sheets = Sheets::fixture, .call = Call::mprint,
     .x = -30, .y = -20, .wrap = 5, .text = "AgW\xB1\xDE" "Qj", .colour = {true, 40, 90, 200},
     .style = {8, JFONT_EFFECT_OUTLINE, {true, 250, 250, 250}}},
    {.name = "outline_at_scale_1", .sheets = Sheets::fixture, .call = Call::mprint_utf8, .x = 0,
     .y = 0, .wrap = 39, .text = mixed + dialogue, .style = {1, JFONT_EFFECT_OUTLINE, {true, 9, 9, 9}}},
    {.name = "shadow_in_colour_on_the_shipped_sheets", .sheets = Sheets::shipped,
     .call = Call::print_utf8, .x = 1, .y = 50, .wrap = 0, .text = mixed,
     .colour = {true, 255, 216, 0}, .style = {2, JFONT_EFFECT_SHADOW, {true, 0, 0, 0}}},
    {.name = "true_colour_scale_4_outline", .sheets = Sheets::true_colour, .call = Call::mprint_utf8,
     .x = 2, .y = 2, .wrap = 9, .text = mixed, .style = {4, JFONT_EFFECT_OUTLINE, {true, 0, 255, 0}}},
    {.name = "alpha_sheet_shadow", .sheets = Sheets::alpha, .call = Call::mprint, .x = 0, .y = 0,
     .wrap = 20, .text = test::every_code(), .style = {2, JFONT_EFFECT_SHADOW, {true, 0, 0, 255}}},
    {.name = "tiny_sheet_scale_5_outline", .sheets = Sheets::tiny, .call = Call::mprint, .x = 3,
     .y = 4, .wrap = 6, .text = test::every_code(),
     .style = {5, JFONT_EFFECT_OUTLINE, {true, 0, 200, 0}}},
};

// Draws the case on s; gives the lines a box returns, or 0.
int draw(const Case& c, SDL_Surface* s)
{
    const char* text = c.text.c_str();
    const SDL_Rect box{c.x, c.y, c.wrap, c.height};
    switch (c.call) {
    case Call::print: sdl_jfont_print(s, c.x, c.y, "%s", text); break;
    case Call::mprint: sdl_jfont_mprint(s, c.x, c.y, c.wrap, "%s", text); break;
    case Call::print_utf8: sdl_jfont_print_utf8(s, c.x, c.y, "%s", text); break;
    case Call::mprint_utf8: sdl_jfont_mprint_utf8(s, c.x, c.y, c.wrap, "%s", text); break;
    case Call::box_utf8: return sdl_jfont_box_utf8(s, &box, c.align, "%s", text);
    case Call::box_page_utf8:
        return sdl_jfont_box_page_utf8(s, &box, c.align, c.first_line, c.shown, "%s", text);
    }
    return 0;
}

int draw(const Case& c, SDL_Renderer* r)
{
    const char* text = c.text.c_str();
    const SDL_Rect box{c.x, c.y, c.wrap, c.height};
    int lines = 0;
    switch (c.call) {
    case Call::print: sdl_jfont_render_print(r, c.x, c.y, "%s", text); break;
    case Call::mprint: sdl_jfont_render_mprint(r, c.x, c.y, c.wrap, "%s", text); break;
    case Call::print_utf8: sdl_jfont_render_print_utf8(r, c.x, c.y, "%s", text); break;
    case Call::mprint_utf8:
        sdl_jfont_render_mprint_utf8(r, c.x, c.y, c.wrap, "%s", text);
        break;
    case Call::box_utf8: lines = sdl_jfont_render_box_utf8(r, &box, c.align, "%s", text); break;
    case Call::box_page_utf8:
        lines = sdl_jfont_render_box_page_utf8(r, &box, c.align, c.first_line, c.shown, "%s", text);
        break;
    }
    test::flush(r);
    return lines;
}

// A destination surface, and the bits of its pixels that are compared.
struct Format {
    const char* name;
    int bits;
    Uint32 r, g, b, a;
    Uint32 compared;
};

constexpr Format formats[] = {
    {"xrgb8888", 32, 0xFF0000, 0xFF00, 0xFF, 0, 0xFFFFFF},
    {"argb8888", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0xFFFFFFFF},
    {"rgb888", 24, 0xFF0000, 0xFF00, 0xFF, 0, 0xFFFFFF},
    {"rgb565", 16, 0xF800, 0x7E0, 0x1F, 0, 0xFFFF},
};

SDL_Surface* make_surface(const Format& f)
{
    return test::create_surface(320, 240, f.bits, f.r, f.g, f.b, f.a);
}

// The 24-bit fixture with an alpha channel: its black the key, opaque, its
// inks of every opacity.
SDL_Surface* make_alpha_sheet()
{
    SDL_Surface* rgb = test::make_fixture_sheet(false);
    SDL_Surface* argb = test::to_argb(rgb);
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] & 0xFFFFFF) != 0)
                row[x] = (row[x] & 0xFFFFFF) | Uint32((x * 37 + y * 11) & 0xFF) << 24;
    }
    test::free_surface(rgb);
    return argb;
}

// The top-left w x h of a palettised sheet, with its palette.
SDL_Surface* top_left(SDL_Surface* sheet, int w, int h)
{
    SDL_Surface* s = test::create_surface(w, h, 8, 0, 0, 0, 0);
    const SDL_Palette* palette = test::palette_of(sheet);
    test::set_colours(s, palette->colors, 0, palette->ncolors);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            test::write_raw(s, x, y, test::pixel(sheet, x, y));
    return s;
}

// Some navy, half-transparent where the destination has alpha.
void fill(SDL_Surface* s) { test::fill_rect(s, nullptr, test::map_rgba(s, 0, 0, 128, 77)); }

// "" when every channel of every pixel of a and b is at most two steps of
// its own bits apart.
std::string within_a_step(SDL_Surface* a, SDL_Surface* b, const std::string& what)
{
    const test::Layout f = test::layout_of(a);
    const std::array<std::pair<Uint32, int>, 4> channels = {
        {{f.r_mask, f.r_shift}, {f.g_mask, f.g_shift}, {f.b_mask, f.b_shift}, {f.a_mask, f.a_shift}}};
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            for (const auto& [mask, shift] : channels) {
                const int pa = int((test::pixel(a, x, y) & mask) >> shift);
                const int pb = int((test::pixel(b, x, y) & mask) >> shift);
                if (pa - pb > 2 || pb - pa > 2)
                    return what + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") more than two steps apart; saved " +
                           test::save_failure_bmp(a, what + "-actual.bmp") + " and " +
                           test::save_failure_bmp(b, what + "-expected.bmp");
            }
    return "";
}

bool any_drawn(SDL_Surface* s)
{
    const Uint32 navy = test::map_rgba(s, 0, 0, 128, 77);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (test::pixel(s, x, y) != navy)
                return true;
    return false;
}

class Render : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(test::init(0)) << SDL_GetError();
        SDL_Surface* byte = test::make_fixture_sheet(true);
        SDL_Surface* rgb = test::make_fixture_sheet(false);
        SDL_Surface* kanji = test::make_fixture_kanji_sheet();
        SDL_Surface* alpha = make_alpha_sheet();
        alpha_path = test::save_temp_bmp(alpha, "render-fixture32.bmp");
        test::free_surface(alpha);
        SDL_Surface* tiny = top_left(byte, 13, 11);
        tiny_path = test::save_temp_bmp(tiny, "render-fixture-tiny.bmp");
        test::free_surface(tiny);
        byte_path = test::save_temp_bmp(byte, "render-fixture8.bmp");
        rgb_path = test::save_temp_bmp(rgb, "render-fixture24.bmp");
        kanji_path = test::save_temp_bmp(kanji, "render-fixture-kanji.bmp");
        test::free_surface(byte);
        test::free_surface(rgb);
        test::free_surface(kanji);
    }
    static void TearDownTestSuite()
    {
        sdl_jfont_quit();
        SDL_Quit();
    }
    void TearDown() override { sdl_jfont_quit(); }

    static void load(Sheets sheets)
    {
        sdl_jfont_quit();
        switch (sheets) {
        case Sheets::fixture:
            ASSERT_EQ(sdl_jfont_load(byte_path.c_str()), 0);
            ASSERT_EQ(sdl_jfont_load_kanji(kanji_path.c_str()), 0);
            break;
        case Sheets::shipped:
            ASSERT_EQ(sdl_jfont_load(JFONT_SHEET_PATH), 0);
            ASSERT_EQ(sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH), 0);
            break;
        case Sheets::true_colour:
            ASSERT_EQ(sdl_jfont_load(rgb_path.c_str()), 0);
            ASSERT_EQ(sdl_jfont_load_kanji(kanji_path.c_str()), 0);
            break;
        case Sheets::alpha: ASSERT_EQ(sdl_jfont_load(alpha_path.c_str()), 0); break;
        case Sheets::tiny: ASSERT_EQ(sdl_jfont_load(tiny_path.c_str()), 0); break;
        case Sheets::none: break;
        }
    }

    static void set_colour(const Colour& c, const Style& style)
    {
        sdl_jfont_color_reset();
        if (c.set)
            sdl_jfont_color(c.r, c.g, c.b);
        const Colour& e = style.effect_colour;
        ASSERT_EQ(sdl_jfont_scale(style.scale), 0);
        ASSERT_EQ(sdl_jfont_effect(style.effect, e.r, e.g, e.b), 0);
    }

    // "" when the case draws the same through r on target as on a surface.
    static std::string same_as_on_a_surface(const Case& c, const Format& f, SDL_Renderer* r,
                                            SDL_Surface* target)
    {
        SDL_Surface* expected = make_surface(f);
        fill(expected);
        const int lines = draw(c, expected);
        fill(target);
        if (const int rendered = draw(c, r); rendered != lines)
            return "the renderer's box gives " + std::to_string(rendered) + " lines, not " +
                   std::to_string(lines);
        // NOTE: SDL's renderer and its blits round the blending of partly
        // transparent pixels differently: a channel may be a step or two apart.
        const std::string what = std::string(c.name) + "-" + f.name;
        std::string fault = c.sheets == Sheets::alpha ? within_a_step(target, expected, what)
                                                      : test::compare(target, expected, what,
                                                                      f.compared);
        const bool drawn = any_drawn(expected);
        if (fault.empty() && drawn == c.blank)
            fault = drawn ? "drawn, where nothing should be" : "nothing drawn";
        test::free_surface(expected);
        return fault;
    }

    static inline std::string byte_path, rgb_path, alpha_path, tiny_path, kanji_path;
};

TEST_F(Render, DrawsWhatTheSurfaceFunctionsDraw)
{
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        SDL_Surface* target = make_surface(f);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            load(c.sheets);
            set_colour(c.colour, c.style);
            EXPECT_EQ(same_as_on_a_surface(c, f, r, target), "");
        }
        set_colour(own, {});
        sdl_jfont_render_release(r);
        SDL_DestroyRenderer(r);
        test::free_surface(target);
    }
}

TEST_F(Render, FormatsItsArgumentsLikeTheSurfaceFunctions)
{
    load(Sheets::fixture);
    SDL_Surface* target = make_surface(formats[0]);
    SDL_Surface* expected = make_surface(formats[0]);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    fill(target);
    fill(expected);
    sdl_jfont_render_print(r, 0, 0, "SCORE %d", 137);
    sdl_jfont_render_mprint(r, 0, 8, 3, "%s%c%x", "ab", 'c', 0xdef);
    sdl_jfont_render_print_utf8(r, 0, 24, "%s%d", "点", 42);
    sdl_jfont_render_mprint_utf8(r, 0, 32, 1, "%s", "漢字");
    test::flush(r);
    sdl_jfont_print(expected, 0, 0, "SCORE %d", 137);
    sdl_jfont_mprint(expected, 0, 8, 3, "%s%c%x", "ab", 'c', 0xdef);
    sdl_jfont_print_utf8(expected, 0, 24, "%s%d", "点", 42);
    sdl_jfont_mprint_utf8(expected, 0, 32, 1, "%s", "漢字");
    EXPECT_EQ(test::compare(target, expected, "render-formats"), "");
    sdl_jfont_render_release(r);
    SDL_DestroyRenderer(r);
    test::free_surface(expected);
    test::free_surface(target);
}

// ---- The textures' life ------------------------------------------------------------

// A renderer on a surface of its own, destroyed with it.
struct Screen {
    SDL_Surface* surface = make_surface(formats[0]);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);

    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen()
    {
        sdl_jfont_render_release(renderer);
        SDL_DestroyRenderer(renderer);
        test::free_surface(surface);
    }
};

const Case kanji_line{"kanji_line", Sheets::fixture, Call::print_utf8, 0, 0, 0, mixed};
const Case byte_line{"byte_line", Sheets::fixture, Call::print, 0, 0, 0, "SCORE 137"};

TEST_F(Render, MakesATextureOncePerSheetAndRenderer)
{
    load(Sheets::fixture);
    Screen screen;
    EXPECT_EQ(jfont_render_textures(screen.renderer), 0);
    for (int i = 0; i < 5; ++i)
        draw(byte_line, screen.renderer);
    EXPECT_EQ(jfont_render_textures(screen.renderer), 1) << "the byte sheet's";
    for (int i = 0; i < 5; ++i)
        draw(kanji_line, screen.renderer);
    EXPECT_EQ(jfont_render_textures(screen.renderer), 2) << "and the full-width sheet's";
    sdl_jfont_color(10, 200, 30);
    draw(kanji_line, screen.renderer);
    sdl_jfont_color(200, 10, 30);
    draw(kanji_line, screen.renderer);
    EXPECT_EQ(jfont_render_textures(screen.renderer), 4) << "and both in white, for colour";
    sdl_jfont_color_reset();
    draw(kanji_line, screen.renderer);
    EXPECT_EQ(jfont_render_textures(screen.renderer), 4);

    // The shipped sheets' glyphs are white: one texture each serves both.
    load(Sheets::shipped);
    EXPECT_EQ(jfont_render_textures(screen.renderer), 0) << "the fixture's textures went";
    draw(kanji_line, screen.renderer);
    sdl_jfont_color(255, 216, 0);
    draw(kanji_line, screen.renderer);
    EXPECT_EQ(jfont_render_textures(screen.renderer), 2);
}

// A sheet loaded in place of another draws its own glyphs, never the last
// one's, through the same renderer; and so does a sheet loaded after
// sdl_jfont_quit.
TEST_F(Render, ASheetLoadedAgainDrawsItsOwnGlyphs)
{
    SDL_Surface* other = test::make_fixture_sheet(true);
    SDL_Color inks[3] = {{0, 90, 255, 255}, {200, 200, 0, 255}, {30, 30, 30, 255}};
    test::set_colours(other, inks, 1, 3);
    const std::string other_path = test::save_temp_bmp(other, "render-other8.bmp");
    test::free_surface(other);

    Screen screen;
    load(Sheets::fixture);
    EXPECT_EQ(same_as_on_a_surface(kanji_line, formats[0], screen.renderer, screen.surface), "");
    ASSERT_EQ(sdl_jfont_load(other_path.c_str()), 0);
    EXPECT_EQ(jfont_render_textures(screen.renderer), 1) << "only the full-width sheet's";
    EXPECT_EQ(same_as_on_a_surface(kanji_line, formats[0], screen.renderer, screen.surface), "");
    sdl_jfont_quit();
    EXPECT_EQ(jfont_render_textures(nullptr), 0);
    load(Sheets::fixture);
    EXPECT_EQ(same_as_on_a_surface(kanji_line, formats[0], screen.renderer, screen.surface), "");
}

TEST_F(Render, QuitAndReleaseDestroyTheTextures)
{
    load(Sheets::fixture);
    Screen one, two;
    draw(kanji_line, one.renderer);
    draw(kanji_line, two.renderer);
    EXPECT_EQ(jfont_render_textures(nullptr), 4);
    sdl_jfont_render_release(one.renderer);
    EXPECT_EQ(jfont_render_textures(one.renderer), 0);
    EXPECT_EQ(jfont_render_textures(two.renderer), 2) << "another renderer's stay";
    EXPECT_EQ(same_as_on_a_surface(kanji_line, formats[0], one.renderer, one.surface), "");
    EXPECT_EQ(jfont_render_textures(one.renderer), 2) << "made again";
    sdl_jfont_render_release(nullptr);
    sdl_jfont_render_release(one.renderer);
    sdl_jfont_render_release(one.renderer);
    EXPECT_EQ(jfont_render_textures(nullptr), 2);
    sdl_jfont_quit();
    EXPECT_EQ(jfont_render_textures(nullptr), 0);
}

// sdl_jfont_quit forgets the renderers it drew on, not just their textures,
// so that a program may destroy its renderer after it (as the header says
// SDL2's may): a renderer made later, at the same address or another, is
// new to the library and draws right.
TEST_F(Render, QuitForgetsTheRenderers)
{
    load(Sheets::fixture);
    SDL_Surface* target = make_surface(formats[0]);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        load(Sheets::fixture);
        EXPECT_EQ(same_as_on_a_surface(kanji_line, formats[0], r, target), "");
        sdl_jfont_quit();
        for (const jfont_texture_slot& slot : jfont_default().font.textures.slots)
            EXPECT_EQ(slot.renderer, nullptr) << "a renderer kept past sdl_jfont_quit";
        test::destroy_renderer(r);
    }
    test::free_surface(target);
}

// More renderers than the library keeps textures for: each still draws
// right, the one drawn on longest ago making its textures again.
TEST_F(Render, ManyRenderersEachDrawRight)
{
    load(Sheets::fixture);
    std::vector<Screen> screens(11);
    for (int round = 0; round < 2; ++round)
        for (Screen& s : screens)
            EXPECT_EQ(same_as_on_a_surface(byte_line, formats[0], s.renderer, s.surface), "");
    EXPECT_LE(jfont_render_textures(nullptr), 8);
}

// A null renderer draws nothing and takes no slot: with every slot held by a
// live renderer, each keeps its textures through every call made with null,
// plain and styled.
TEST_F(Render, ANullRendererDrawsNothingAndEvictsNoOne)
{
    load(Sheets::fixture);
    sdl_jfont_render_print(nullptr, 0, 0, "A");
    sdl_jfont_render_mprint_utf8(nullptr, 0, 0, 1, "漢");
    EXPECT_EQ(jfont_render_textures(nullptr), 0);

    // One renderer more than the library keeps textures for
    // (jfont_max_renderers), so that live renderers hold every slot.
    std::vector<Screen> screens(9);
    for (Screen& s : screens)
        draw(kanji_line, s.renderer);
    ASSERT_EQ(jfont_render_textures(screens[0].renderer), 0)
        << "the first renderer's slot went to the last, so every slot is held";
    for (std::size_t i = 1; i < screens.size(); ++i)
        ASSERT_EQ(jfont_render_textures(screens[i].renderer), 2) << "renderer " << i;

    const SDL_Rect box{0, 0, 40, 0};
    for (const Style& style : {Style{}, Style{2, JFONT_EFFECT_OUTLINE, {true, 0, 0, 0}}}) {
        set_colour({true, 10, 200, 30}, style);
        sdl_jfont_render_print(nullptr, 0, 0, "AB");
        sdl_jfont_render_mprint(nullptr, 0, 0, 1, "AB");
        sdl_jfont_render_print_utf8(nullptr, 0, 0, "漢字");
        sdl_jfont_render_mprint_utf8(nullptr, 0, 0, 1, "漢字");
        sdl_jfont_render_box_utf8(nullptr, &box, JFONT_ALIGN_LEFT, "漢字かな");
        sdl_jfont_render_release(nullptr);
    }
    set_colour(own, {});
    for (std::size_t i = 1; i < screens.size(); ++i)
        EXPECT_EQ(jfont_render_textures(screens[i].renderer), 2)
            << "renderer " << i << " lost its textures to a null renderer";
}

// With every slot held by a live renderer, drawing with NULL pushes none out:
// each keeps its textures.
TEST_F(Render, ANullRendererTakesNoSlot)
{
    load(Sheets::fixture);
    std::vector<Screen> screens(jfont_max_renderers);
    for (Screen& s : screens)
        draw(byte_line, s.renderer);
    ASSERT_EQ(jfont_render_textures(nullptr), jfont_max_renderers);
    const SDL_Rect box{0, 0, 100, 0};
    for (int i = 0; i < 2 * jfont_max_renderers; ++i) {
        sdl_jfont_render_print(nullptr, 0, 0, "A");
        sdl_jfont_render_mprint(nullptr, 0, 0, 1, "AB");
        sdl_jfont_render_print_utf8(nullptr, 0, 0, "漢");
        sdl_jfont_render_mprint_utf8(nullptr, 0, 0, 1, "漢字");
        EXPECT_EQ(sdl_jfont_render_box_utf8(nullptr, &box, JFONT_ALIGN_LEFT, "漢字"), 1)
            << "the box's lines, counted";
    }
    for (const Screen& s : screens)
        EXPECT_EQ(jfont_render_textures(s.renderer), 1) << "a live renderer's texture went";
    EXPECT_EQ(jfont_render_textures(nullptr), jfont_max_renderers);
}

// A program that destroys its renderer as its SDL asks (on SDL3 without
// sdl_jfont_render_release) leaves the library nothing of it: a new
// renderer, at the same address or another (glibc hands the same block back
// each round), draws right, and nothing leaks (LeakSanitizer checks that in
// the sanitized build).
TEST_F(Render, ADestroyedRendererTakesItsTexturesAlong)
{
    load(Sheets::fixture);
    SDL_Surface* target = make_surface(formats[0]);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        // Every other round in colour: a texture left from a renderer before
        // would show its colours, or its freed memory under the sanitizers.
        if (round % 2)
            sdl_jfont_color(10, 200, 30);
        else
            sdl_jfont_color_reset();
        EXPECT_EQ(same_as_on_a_surface(kanji_line, formats[0], r, target), "");
        EXPECT_EQ(same_as_on_a_surface(byte_line, formats[0], r, target), "");
        EXPECT_EQ(jfont_render_textures(r), 2) << "both sheets', made on this renderer";
        test::destroy_renderer(r);
        EXPECT_EQ(jfont_render_textures(nullptr), 0) << "gone with the renderer";
    }
    test::free_surface(target);
    sdl_jfont_color_reset();
}

// More renderers than the library keeps textures for, all destroyed as their
// SDL asks, some after the library let go of them for others: none leaves
// anything behind, and a renderer made after them draws right.
TEST_F(Render, ManyDestroyedRenderersLeaveNothingBehind)
{
    load(Sheets::fixture);
    std::vector<SDL_Surface*> targets;
    std::vector<SDL_Renderer*> renderers;
    for (int i = 0; i < jfont_max_renderers + 3; ++i) {
        targets.push_back(make_surface(formats[0]));
        renderers.push_back(SDL_CreateSoftwareRenderer(targets.back()));
        ASSERT_NE(renderers.back(), nullptr) << SDL_GetError();
        EXPECT_EQ(same_as_on_a_surface(kanji_line, formats[0], renderers.back(), targets.back()),
                  "");
    }
    // The first ones went for the last; the library holds the last ones'.
    EXPECT_EQ(jfont_render_textures(renderers.front()), 0);
    EXPECT_EQ(jfont_render_textures(renderers.back()), 2);
    for (SDL_Renderer* r : renderers)
        test::destroy_renderer(r);
    EXPECT_EQ(jfont_render_textures(nullptr), 0);
    Screen screen;
    EXPECT_EQ(same_as_on_a_surface(kanji_line, formats[0], screen.renderer, screen.surface), "");
    for (SDL_Surface* s : targets)
        test::free_surface(s);
}

// ---- Through a GPU renderer ------------------------------------------------------

// SDL's GL renderer on a virtual X server, the forced copies of a test
// turned off again before it goes.
struct Gl : test::GlRenderer {
    using GlRenderer::GlRenderer;
    Gl(const Gl&) = delete;
    Gl& operator=(const Gl&) = delete;
    ~Gl() { jfont_switch.per_glyph_copies = false; }
};

// What the renderer draws in: its window, or a texture of its own.
enum class Target { window, texture };

// A case's pixels as r draws them on what it draws in, cleared navy, with
// view set up (scale, viewport, clip) first; null when SDL read none. The
// box's count of lines in lines.
SDL_Surface* through(const Case& c, SDL_Renderer* r, void (*view)(SDL_Renderer*), int* lines)
{
    test::clear(r, 0, 0, 128);
    if (view)
        view(r);
    *lines = draw(c, r);
    return test::read_pixels(r, 320, 240);
}

// "" when actual holds expected's pixels (within a step or two for the sheet
// with alpha, whose blending SDL's GL and its blitter round apart).
std::string same_pixels(const Case& c, SDL_Surface* actual, SDL_Surface* expected,
                        const std::string& what)
{
    if (!actual || !expected)
        return std::string("no pixels read: ") + SDL_GetError();
    return c.sheets == Sheets::alpha ? within_a_step(actual, expected, what)
                                     : test::compare(actual, expected, what);
}

// The GL tests, once through SDL's OpenGL renderer and once through its
// GLES2 one.
class RenderGl : public Render, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Through, RenderGl, ::testing::Values("opengl", "opengles2"),
                         [](const auto& driver) { return std::string(driver.param); });

TEST_P(RenderGl, TrianglesDrawWhatTheSurfaceFunctionsDraw)
{
    Gl gl(GetParam());
    if (!gl.renderer)
        return test::no_gl_renderer(gl.why);
    ASSERT_TRUE(jfont_renders_geometry(gl.renderer)) << "GL is drawn in triangles";
    SDL_Texture* texture = test::create_target(gl.renderer, 320, 240);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    for (const Target target : {Target::window, Target::texture}) {
        ASSERT_TRUE(test::set_target(gl.renderer, target == Target::texture ? texture : nullptr))
            << SDL_GetError();
        for (const bool copies : {false, true}) {
            jfont_switch.per_glyph_copies = copies;
            const std::string where = std::string("-") + GetParam() +
                                      (target == Target::texture ? "-texture" : "-window") +
                                      (copies ? "-copies" : "-triangles");
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name + where);
                load(c.sheets);
                set_colour(c.colour, c.style);
                SDL_Surface* expected = make_surface(formats[0]);
                fill(expected);
                const int lines = draw(c, expected);
                int rendered = 0;
                SDL_Surface* actual = through(c, gl.renderer, nullptr, &rendered);
                EXPECT_EQ(rendered, lines) << "the box's lines";
                EXPECT_EQ(same_pixels(c, actual, expected, c.name + where), "");
                EXPECT_NE(any_drawn(expected), c.blank);
                test::free_surface(actual);
                test::free_surface(expected);
            }
        }
    }
    set_colour(own, {});
    test::set_target(gl.renderer, nullptr);
    test::destroy_texture(texture);
}

// A call's glyphs from one sheet are one list of triangles, and its effects
// one more; each sheet of a text of both its own; 256 copies at most a list.
TEST_P(RenderGl, ACallIsOneListOfTrianglesASheetAndPass)
{
    Gl gl(GetParam());
    if (!gl.renderer)
        return test::no_gl_renderer(gl.why);
    struct Count {
        const char* name;
        std::string text;
        int effect;
        bool copies; // one copy a glyph, forced
        long lists;
    };
    const Count counts[] = {
        {"byte_line", "SCORE 137", JFONT_EFFECT_NONE, false, 1},
        {"full_width_line", "漢字かな", JFONT_EFFECT_NONE, false, 1},
        {"both_sheets_mixed", "A漢Bか C字", JFONT_EFFECT_NONE, false, 2},
        {"both_sheets_outlined", "A漢Bか C字", JFONT_EFFECT_OUTLINE, false, 4},
        {"shadow", "SCORE 137", JFONT_EFFECT_SHADOW, false, 2},
        {"1000_glyphs_in_4_lists", std::string(1000, 'A'), JFONT_EFFECT_NONE, false, 4},
        {"nothing", "", JFONT_EFFECT_NONE, false, 0},
        {"forced_copies", "A漢Bか C字", JFONT_EFFECT_OUTLINE, true, 0},
    };
    load(Sheets::fixture);
    for (const Count& c : counts) {
        SCOPED_TRACE(c.name);
        jfont_switch.per_glyph_copies = c.copies;
        ASSERT_EQ(sdl_jfont_effect(c.effect, 0, 0, 0), 0);
        test::reset_geometry_calls();
        sdl_jfont_render_mprint_utf8(gl.renderer, 0, 0, 40, "%s", c.text.c_str());
        EXPECT_EQ(test::geometry_calls(), c.lists);
    }
    sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    jfont_switch.per_glyph_copies = false;

    // SDL's software renderer keeps its copies.
    Screen software;
    EXPECT_FALSE(jfont_renders_geometry(software.renderer));
    test::reset_geometry_calls();
    sdl_jfont_render_print_utf8(software.renderer, 0, 0, "A漢Bか");
    EXPECT_EQ(test::geometry_calls(), 0);
}

// Under the renderer's scale, with a viewport moved from the corner and a
// clip rectangle, the triangles draw what one copy a glyph draws; and at a
// scale of 2 what the surface functions draw at twice the size and place.
struct View {
    const char* name;
    void (*set)(SDL_Renderer*);
};

const View views[] = {
    {"scale_2", [](SDL_Renderer* r) { test::set_scale(r, 2, 2); }},
    {"scale_1.5_by_3", [](SDL_Renderer* r) { test::set_scale(r, 1.5f, 3); }},
    {"scale_0.75", [](SDL_Renderer* r) { test::set_scale(r, 0.75f, 0.75f); }},
    {"viewport",
     [](SDL_Renderer* r) {
         const SDL_Rect v{7, 5, 200, 150};
         test::set_viewport(r, &v);
     }},
    {"viewport_and_clip_scaled",
     [](SDL_Renderer* r) {
         const SDL_Rect v{11, 3, 250, 190}, clip{5, 6, 101, 77};
         test::set_scale(r, 1.25f, 1.25f);
         test::set_viewport(r, &v);
         test::set_clip(r, &clip);
     }},
};

TEST_P(RenderGl, TrianglesDrawWhatCopiesDrawScaledMovedAndClipped)
{
    Gl gl(GetParam());
    if (!gl.renderer)
        return test::no_gl_renderer(gl.why);
    for (const View& v : views)
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + "-" + GetParam() + "-" + v.name;
            SCOPED_TRACE(what);
            load(c.sheets);
            set_colour(c.colour, c.style);
            int copied_lines = 0, lines = 0;
            jfont_switch.per_glyph_copies = true;
            SDL_Surface* copied = through(c, gl.renderer, v.set, &copied_lines);
            jfont_switch.per_glyph_copies = false;
            SDL_Surface* drawn = through(c, gl.renderer, v.set, &lines);
            EXPECT_EQ(lines, copied_lines);
            EXPECT_EQ(same_pixels(c, drawn, copied, what), "");
            test::free_surface(copied);
            test::free_surface(drawn);
        }

    // The renderer's scale of 2 against the surface functions' own.
    for (const Case& c : cases) {
        // A line centred in a box of odd width moves by half a pixel, which
        // twice the size rounds once and the renderer's scale twice.
        const bool box = c.call == Call::box_utf8 || c.call == Call::box_page_utf8;
        const bool odd_centre = box && c.align == JFONT_ALIGN_CENTER && c.wrap % 2;
        if (c.style.scale > jfont_max_scale / 2 || odd_centre)
            continue;
        const std::string what = std::string(c.name) + "-" + GetParam() + "-renderer_scale_2";
        SCOPED_TRACE(what);
        Case twice = c;
        twice.x *= 2, twice.y *= 2, twice.style.scale *= 2;
        if (box)
            twice.wrap *= 2, twice.height *= 2; // a box's size is in pixels
        load(c.sheets);
        set_colour(twice.colour, twice.style);
        SDL_Surface* expected = make_surface(formats[0]);
        fill(expected);
        const int lines = draw(twice, expected);
        set_colour(c.colour, c.style);
        int rendered = 0;
        SDL_Surface* actual = through(c, gl.renderer, views[0].set, &rendered);
        EXPECT_EQ(rendered, lines);
        EXPECT_EQ(same_pixels(c, actual, expected, what), "");
        test::free_surface(actual);
        test::free_surface(expected);
    }
    set_colour(own, {});
}

} // namespace
