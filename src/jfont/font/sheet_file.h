// Opening a sheet's file: only a regular file is read, and opening never
// waits, whatever else the path names (a FIFO, a device).
#pragma once

#include "platform/platform.h"

// A stream that reads the regular file at path from its start; or null with
// SDL's error saying why, the path first: no such file, not a regular file,
// or why it could not be opened.
jfont_stream* jfont_open_file(const char* path);
