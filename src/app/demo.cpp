// The demo screen.
#include "demo.h"

#include "jfont.h"

void demo_draw(SDL_Surface*, std::int32_t) {}
