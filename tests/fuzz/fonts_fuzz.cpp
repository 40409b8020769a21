// libFuzzer target: the font file readers on arbitrary bytes, from memory
// through the entry that a font file's bytes take (gzip inflated, then BDF,
// PCF or FreeType as its first bytes call for).
//
// The input is the whole file. Beyond the sanitizers it checks what a face
// promises the drawing: glyphs within the limits and the face's metrics,
// each a glyph of the character that maps to it, and rows that lie in the
// face's memory (read whole here, where ASan watches every byte).
#include "font/face.h"
#include "font/file_face.h"
#include "font/font_file.h"

#include <cstdio>
#include <cstdlib>

namespace {

void expect(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fonts_fuzz: %s\n", what);
        std::abort();
    }
}

void check(const jfont_face& face)
{
    expect(face.kind == jfont_face_kind::file, "a face that is not a file's");
    expect(face.ascent >= 0 && face.descent >= 0 && face.ascent <= jfont_max_font_metric &&
               face.descent <= jfont_max_font_metric && face.ascent + face.descent > 0,
           "a face's ascent or descent beyond the limits");
    const jfont_file_face& file = face.file;
    expect(!file.glyphs.empty() && file.glyphs.size() <= std::size_t(jfont_max_file_glyphs), "a face of no glyph, or too many");
    volatile std::uint64_t ink = 0;
    for (const jfont_file_glyph& g : file.glyphs) {
        expect(g.w <= jfont_max_glyph_side && g.h <= jfont_max_glyph_side, "a glyph beyond the limits");
        expect(g.w <= file.box_w && g.h <= file.box_h, "a glyph beyond the face's box");
        const jfont_wide_rows rows = file.rows_of(g);
        for (int r = 0; r < g.h; ++r) {
            expect(rows[r] >> g.w == 0, "ink beyond a glyph's box");
            ink = ink + rows[r];
        }
    }
    // Every entry of the map is a glyph of the face.
    std::size_t mapped = 0;
    for (std::size_t block = 0; block < file.blocks.size(); ++block) {
        if (!file.blocks[block])
            continue;
        expect(std::size_t(file.blocks[block]) * 256 <= file.entries.size(), "a block of the map beyond its entries");
        for (std::size_t c = 0; c < 256; ++c) {
            const int g = file.glyph_of(char32_t(block << 8 | c));
            expect(g >= -1 && g < int(file.glyphs.size()), "a character of a glyph the face lacks");
            mapped += g >= 0;
        }
    }
    expect(mapped == file.glyphs.size(), "glyphs that no character maps to");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    jfont_face face;
    if (jfont_read_font_data(data, size, 0, face)) {
        check(face);
        jfont_free_file(face.file);
    }
    return 0;
}
