// SDL's GL renderer of a test on a virtual X server (x_server.h), for the
// tests of SDL2 and SDL3 builds that draw through one.
#pragma once

#include "port.h"
#include "x_server.h"

#include <string>

namespace test {

// SDL's renderer of the given name, OpenGL's or GLES2's, on a 320 x 240
// window of a virtual X server (Mesa's software GL: a GPU renderer, as far
// as SDL can tell), or null and why not where there is none (no Xvfb;
// Windows, under wine).
struct GlRenderer {
    std::string why = start_x_server();
    SDL_Renderer* renderer = nullptr;

    explicit GlRenderer(const char* driver)
    {
        if (why.empty())
            renderer = open_gl_renderer(320, 240, driver, &why);
        if (renderer)
            keep_libraries();
    }
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer()
    {
        if (renderer)
            close_gl_renderer(renderer);
    }
};

} // namespace test
