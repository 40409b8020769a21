// Sheet files where there is no POSIX: SDL opens the path itself, and the
// loader's header check refuses whatever holds no BMP.
#include "font/sheet_file.h"

jfont_stream* jfont_open_file(const char* path)
{
    if (!path) {
        SDL_SetError("no file named");
        return nullptr;
    }
    jfont_stream* s = jfont_stream_from_path(path);
    if (!s)
        SDL_SetError("%s: cannot be opened", path);
    return s;
}
