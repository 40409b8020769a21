// Sheet files where there is no POSIX: SDL opens the path itself, and the
// loader's header check refuses whatever holds no BMP.
#include "sheets/sheet_file.h"

jfont_stream* jfont_open_file(const char* path) { return jfont_stream_from_path(path); }
