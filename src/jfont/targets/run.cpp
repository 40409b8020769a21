// The switches of the tests and the benchmarks, off but where they turn them on.
#include "targets/run.h"

jfont_switches jfont_switch;
