// Font files as the tests read them, apart from the library: through
// FreeType, each file's own driver (PCF and BDF, gzip-compressed or not,
// TrueType), its characters found by their code in the file's charset, which
// glibc's iconv gives for the JIS ones. For the painter (reference.h).
#pragma once

#include "reference.h"

#include <map>
#include <memory>
#include <string>

namespace test {

// A glyph as the file gives it: its advance, where its bitmap's top-left
// corner lies from the pen on the baseline (left, and top above the
// baseline), and its bitmap.
struct FileGlyph {
    int advance = 0, left = 0, top = 0;
    Bitmap bitmap;
};

struct FontFile;
struct FontFileClose {
    void operator()(FontFile* f) const;
};
using FontFilePtr = std::unique_ptr<FontFile, FontFileClose>;

// Opens the file at path set at pixel_size pixels to the em in one bit a
// pixel (a bitmap font: its strike of that size, or its first for 0); null,
// with why saying why, where FreeType cannot or the file's charset is none
// that the tests read (Unicode, ISO 8859-1, JIS X 0201, JIS X 0208, JIS X
// 0213's planes).
FontFilePtr open_font_file(const std::string& path, int pixel_size, std::string* why);

// The file's ascent above the baseline and descent below it: a bitmap
// font's FONT_ASCENT and FONT_DESCENT, where it has them, else FreeType's
// metrics of the size; an outline font's metrics, grown to hold every glyph
// it has.
int ascent_of(const FontFile& f);
int descent_of(const FontFile& f);

// c's glyph, read once and kept while the file is open; null where the file
// has no glyph for c.
const FileGlyph* glyph_of(FontFile& f, char32_t c);

// c's row and cell (ku and ten, from 1) in JIS X 0208, as iconv encodes it
// in EUC-JP; false where JIS X 0208 has no c.
bool jis_x0208_of(char32_t c, int* ku, int* ten);

} // namespace test
