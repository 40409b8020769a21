// The map from code point to cell of the full-width sheet.
#include "kanji_map.h"

// Until the sheet's table is generated, the sheet has no glyphs.
int jfont_kanji_cell(char32_t) { return -1; }
