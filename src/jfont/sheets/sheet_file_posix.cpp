// Sheet files on POSIX systems.
//
// NOTE: open() waits on a FIFO until a writer comes, and on some devices, so
// the path is never opened unless stat() finds a regular file, and then only
// with O_NONBLOCK; fstat() on the descriptor settles what was opened, in
// case the path was replaced in between.
#include "sheets/sheet_file.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool names_regular_file(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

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

} // namespace

jfont_stream* jfont_open_file(const char* path)
{
    if (!path || !names_regular_file(path))
        return nullptr;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    std::FILE* file = is_regular_file(fd) && clear_nonblock(fd) ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        close(fd);
        return nullptr;
    }
    return jfont_stream_from_file(file);
}
