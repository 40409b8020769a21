// A renderer's failure, with its reason: a texture that SDL refuses leaves
// the glyphs it would hold undrawn, and says so; SDL2 and SDL3 alone have
// renderers. The link wraps SDL_CreateTexture, so that it can be refused.
#include "jfont.h"
#include "support/port.h"
#include "support/surfaces.h"

#include <gtest/gtest.h>

#include <string>

extern "C" SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h);

namespace {

bool refuse_textures = false;

} // namespace

extern "C" SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h)
{
    if (refuse_textures) {
        SDL_SetError("no texture today");
        return nullptr;
    }
    return __real_SDL_CreateTexture(r, format, access, w, h);
}

namespace {

TEST(ErrorsThroughARenderer, ARefusedTextureSaysWhy)
{
    ASSERT_TRUE(test::init(0)) << SDL_GetError();
    sdl_jfont_font* font = sdl_jfont_open_sheets(JFONT_SHEET_PATH, JFONT_KANJI_SHEET_PATH);
    ASSERT_NE(font, nullptr) << SDL_GetError();
    SDL_Surface* target = test::make_display(64, 16);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();

    refuse_textures = true;
    EXPECT_EQ(sdl_jfont_render(r, font, nullptr, nullptr, "漢字", nullptr), -1);
    EXPECT_EQ(std::string(SDL_GetError()), "a texture of the font was refused: no texture today");
    // Asked for again only some draws later: until then the calls fail, and
    // say why, though SDL would make it now.
    refuse_textures = false;
    EXPECT_EQ(sdl_jfont_render(r, font, nullptr, nullptr, "漢字", nullptr), -1);
    EXPECT_EQ(std::string(SDL_GetError()),
              "a texture of the font was refused: SDL refused it lately, and is asked again every 64 draws");
    int draws = 2;
    while (sdl_jfont_render(r, font, nullptr, nullptr, "漢字", nullptr) != 0 && draws < 100)
        ++draws;
    EXPECT_EQ(draws, 64) << "the draw that made the texture after all";

    EXPECT_EQ(sdl_jfont_render(nullptr, font, nullptr, nullptr, "A", nullptr), -1);
    EXPECT_EQ(std::string(SDL_GetError()), "no renderer to draw through");
    // A font of its own draws there.
    sdl_jfont_font* other = sdl_jfont_open_sheets(JFONT_SHEET_PATH, JFONT_KANJI_SHEET_PATH);
    EXPECT_EQ(sdl_jfont_render(r, other, nullptr, nullptr, "漢字", nullptr), 0) << SDL_GetError();

    sdl_jfont_close(other);
    sdl_jfont_close(font);
    test::destroy_renderer(r);
    test::free_surface(target);
    SDL_Quit();
}

} // namespace
