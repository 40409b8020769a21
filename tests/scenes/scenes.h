// The scenes that jfont_scenes draws, shared by its surface and renderer parts.
#pragma once

#include "jfont.h" // and through it the header of the SDL that the library is built for

#include <string>

namespace scenes {

inline constexpr int width = 160;
inline constexpr int height = 120;

// Byte text, colour, scale 2 with an outline, a shadow, kanji from UTF-8, a
// box, and glyphs cut by the target's edges and by a clip rectangle: on a
// surface through the surface functions.
void draw_on_surface(SDL_Surface* s);

// Saves s as dir/name.bmp; false, with a message, when SDL cannot.
bool save(SDL_Surface* s, const std::string& dir, const char* name);

// The same scene through SDL2's or SDL3's software renderer on an ARGB8888 surface,
// saved as dir/render.bmp.
bool draw_through_renderer(const std::string& dir);

} // namespace scenes
