// Sheet files on POSIX systems.
//
// NOTE: open() waits on a FIFO until a writer comes, and on some devices, so
// the path is never opened unless stat() finds a regular file, and then only
// with O_NONBLOCK; fstat() on the descriptor settles what was opened, in
// case the path was replaced in between.
#include "font/sheet_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_regular_file(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Reads block again once the file is known to be regular.
bool clear_nonblock(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

std::nullptr_t refuse(const char* path, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        SDL_SetError("%s: no such file", path);
    else
        SDL_SetError("%s: cannot be opened: %s", path, std::strerror(error));
    return nullptr;
}

std::nullptr_t not_regular(const char* path)
{
    SDL_SetError("%s: not a regular file", path);
    return nullptr;
}

} // namespace

jfont_stream* jfont_open_file(const char* path)
{
    if (!path) {
        SDL_SetError("no file named");
        return nullptr;
    }
    struct stat st;
    if (stat(path, &st) != 0)
        return refuse(path, errno);
    if (!S_ISREG(st.st_mode))
        return not_regular(path);
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(path, errno);
    if (!is_regular_file(fd)) {
        close(fd);
        return not_regular(path);
    }
    std::FILE* file = clear_nonblock(fd) ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        const int error = errno;
        close(fd);
        return refuse(path, error);
    }
    return jfont_stream_from_file(file); // SDL says why when it cannot
}
