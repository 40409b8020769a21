// The same program compiled as C++: the header must serve both languages.
#include "consumer_sdl3.c"
