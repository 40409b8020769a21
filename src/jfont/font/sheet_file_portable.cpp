// Sheet files where there is no POSIX: SDL opens the path itself once the C
// library's stat() finds a regular file there, and the loader's header
// check refuses whatever holds no BMP.
#include "font/sheet_file.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

jfont_stream* jfont_open_file(const char* path)
{
    if (!path) {
        SDL_SetError("no file named");
        return nullptr;
    }
    struct stat st;
    if (stat(path, &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            SDL_SetError("%s: no such file", path);
        else
            SDL_SetError("%s: cannot be opened: %s", path, std::strerror(errno));
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        SDL_SetError("%s: not a regular file", path);
        return nullptr;
    }
    jfont_stream* s = jfont_stream_from_path(path);
    if (!s)
        SDL_SetError("%s: cannot be opened", path);
    return s;
}
