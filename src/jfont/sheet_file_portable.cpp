// Sheet files where there is no POSIX: SDL opens the path itself, and the
// loader's header check refuses whatever holds no BMP.
#include "sheet_file.h"

SDL_RWops* jfont_open_file(const char* path) { return SDL_RWFromFile(path, "rb"); }
