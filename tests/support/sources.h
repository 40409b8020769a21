// The glyph source of a font of both sheets, for tests that decode and lay
// out text without drawing it: decoding asks only which faces there are.
#pragma once

#include "font/source.h"

namespace test {

inline jfont_source sheets_source()
{
    jfont_source source;
    source.sheets = true;
    source.count = 2;
    source.faces[jfont_byte_face].kind = jfont_face_kind::sheet;
    source.faces[jfont_kanji_face].kind = jfont_face_kind::sheet;
    return source;
}

} // namespace test
