// Faults found from outside, each against a sentence of jfont.h, on SDL2's
// surfaces and renderer: textures that must all be destroyed, a reset that
// must give a sheet its own colours, glyphs beyond 16 bits, a cell that SDL
// cannot make, and a locked destination. The test binary wraps SDL's
// surface and texture makers (--wrap), to count them and to fail one.
#include "jfont.h"
#include "support/surfaces.h"
#include "compat/state.h"

#include <gtest/gtest.h>

#include <string>

extern "C" {
SDL_Surface* __real_SDL_CreateRGBSurfaceWithFormat(Uint32, int, int, int, Uint32);
SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer*, Uint32, int, int, int);
void __real_SDL_DestroyTexture(SDL_Texture*);
}

namespace {

long textures_made = 0, textures_destroyed = 0;
int fail_next_surfaces = 0; // the next so many surfaces of 8 bits SDL is asked for fail

} // namespace

extern "C" SDL_Surface* __wrap_SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int w, int h, int depth,
                                                              Uint32 format)
{
    if (depth == 8 && fail_next_surfaces > 0) {
        --fail_next_surfaces;
        SDL_SetError("out of memory (a test's)");
        return nullptr;
    }
    return __real_SDL_CreateRGBSurfaceWithFormat(flags, w, h, depth, format);
}

extern "C" SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w,
                                                 int h)
{
    SDL_Texture* t = __real_SDL_CreateTexture(r, format, access, w, h);
    textures_made += t != nullptr;
    return t;
}

extern "C" void __wrap_SDL_DestroyTexture(SDL_Texture* t)
{
    textures_destroyed += t != nullptr;
    __real_SDL_DestroyTexture(t);
}

namespace {

class Fault : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        ASSERT_EQ(sdl_jfont_load(JFONT_SHEET_PATH), 0);
        ASSERT_EQ(sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH), 0);
    }
    void TearDown() override
    {
        fail_next_surfaces = 0;
        sdl_jfont_scale(1);
        sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
        sdl_jfont_color_reset();
        sdl_jfont_quit();
        SDL_Quit();
    }
};

bool all_navy(SDL_Surface* s)
{
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((test::pixel(s, x, y) & 0xFFFFFF) != test::navy)
                return false;
    return true;
}

// Colouring and resetting the shipped sheets through a renderer, over and
// over, and loading the full-width sheet again between: every texture made
// is destroyed by the release, none is lost by another taking its place.
TEST_F(Fault, EveryTextureMadeIsDestroyed)
{
    SDL_Surface* target = test::make_display(320, 240);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    textures_made = textures_destroyed = 0;
    for (int cycle = 0; cycle < 5; ++cycle) {
        ASSERT_EQ(sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH), 0);
        sdl_jfont_color(255, 216, 0);
        sdl_jfont_render_print_utf8(r, 0, 0, "A漢");
        sdl_jfont_color_reset();
        sdl_jfont_render_print_utf8(r, 0, 8, "A漢");
        sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 0, 0, 0);
        sdl_jfont_render_print_utf8(r, 0, 16, "A漢");
        sdl_jfont_effect(JFONT_EFFECT_NONE, 0, 0, 0);
    }
    EXPECT_GT(textures_made, 0);
    sdl_jfont_render_release(r);
    EXPECT_EQ(jfont_render_textures(r), 0);
    EXPECT_EQ(textures_destroyed, textures_made);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// A sheet whose ink is not white, coloured white, then reset: the renderer
// draws its own colours again, as the surface functions do.
TEST_F(Fault, AResetAfterWhiteGivesTheRendererTheSheetsOwnColours)
{
    SDL_Surface* fixture = test::make_fixture_sheet(true);
    const std::string path = test::save_temp_bmp(fixture, "fault-fixture8.bmp");
    SDL_FreeSurface(fixture);
    ASSERT_EQ(sdl_jfont_load(path.c_str()), 0);
    SDL_Surface* target = test::make_display(160, 16);
    SDL_Surface* expected = test::make_display(160, 16);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    ASSERT_EQ(sdl_jfont_color(255, 255, 255), 0);
    sdl_jfont_render_print(r, 0, 0, "SCORE 137");
    ASSERT_EQ(sdl_jfont_color_reset(), 0);
    SDL_FillRect(target, nullptr, test::navy);
    sdl_jfont_render_print(r, 0, 0, "SCORE 137");
    SDL_RenderFlush(r);
    sdl_jfont_print(expected, 0, 0, "SCORE 137");
    EXPECT_EQ(test::compare(target, expected, "reset-after-white"), "");
    sdl_jfont_render_release(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    SDL_FreeSurface(expected);
}

// With a scale or an effect set as without, a glyph placed beyond +-32767
// is not drawn: the header's sentence holds on a surface that wide.
TEST_F(Fault, AGlyphBeyond16BitsIsNotDrawnAtAnyScaleOrEffect)
{
    SDL_Surface* wide = test::make_display(70000, 16);
    ASSERT_NE(wide, nullptr) << SDL_GetError();
    for (const int scale : {1, 2})
        for (const int effect : {JFONT_EFFECT_NONE, JFONT_EFFECT_OUTLINE}) {
            SCOPED_TRACE("scale " + std::to_string(scale) + ", effect " + std::to_string(effect));
            ASSERT_EQ(sdl_jfont_scale(scale), 0);
            ASSERT_EQ(sdl_jfont_effect(effect, 250, 0, 0), 0);
            SDL_FillRect(wide, nullptr, test::navy);
            sdl_jfont_print(wide, 65540, 0, "A");
            sdl_jfont_print(wide, 40000, 0, "A");
            EXPECT_TRUE(all_navy(wide));
        }
    SDL_FreeSurface(wide);
}

// When SDL cannot make the surface that an outlined kanji's scaled glyph
// goes into, the kanji is left undrawn, with its outline: not a block of
// the outline's colour. Only the blits make cells; the direct writes need
// none, so the blits draw here.
TEST_F(Fault, AGlyphWhoseCellCannotBeMadeIsLeftUndrawnWithItsEffect)
{
    struct blits_only {
        blits_only() { jfont_switch.blit_only = true; }
        ~blits_only() { jfont_switch.blit_only = false; }
    } blits;
    SDL_Surface* s = test::make_display(64, 32);
    fail_next_surfaces = 1; // the first that the scale and the outline need: the glyph's
    ASSERT_EQ(sdl_jfont_scale(2), 0);
    ASSERT_EQ(sdl_jfont_effect(JFONT_EFFECT_OUTLINE, 250, 0, 0), 0);
    sdl_jfont_print_utf8(s, 8, 8, "漢");
    EXPECT_EQ(fail_next_surfaces, 0) << "no surface was asked for";
    EXPECT_TRUE(all_navy(s)) << "drawn: " << test::save_failure_bmp(s, "cell-not-made.bmp");
    // Once SDL can, the kanji is drawn.
    sdl_jfont_print_utf8(s, 8, 8, "漢");
    EXPECT_FALSE(all_navy(s));
    SDL_FreeSurface(s);
}

// A destination that the caller holds locked is not drawn on, at a scale
// or with an effect as without, as SDL's blit refuses it.
TEST_F(Fault, ALockedDestinationIsNotDrawnOn)
{
    SDL_Surface* s = test::make_display(64, 32);
    for (const int scale : {1, 2})
        for (const int effect : {JFONT_EFFECT_NONE, JFONT_EFFECT_SHADOW}) {
            SCOPED_TRACE("scale " + std::to_string(scale) + ", effect " + std::to_string(effect));
            ASSERT_EQ(sdl_jfont_scale(scale), 0);
            ASSERT_EQ(sdl_jfont_effect(effect, 250, 0, 0), 0);
            SDL_FillRect(s, nullptr, test::navy);
            ASSERT_EQ(SDL_LockSurface(s), 0);
            sdl_jfont_print_utf8(s, 0, 0, "A漢");
            SDL_UnlockSurface(s);
            EXPECT_TRUE(all_navy(s));
            sdl_jfont_print_utf8(s, 0, 0, "A漢");
            EXPECT_FALSE(all_navy(s));
        }
    SDL_FreeSurface(s);
}

} // namespace
