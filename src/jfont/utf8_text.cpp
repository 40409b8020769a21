// Which glyph each character of UTF-8 text draws.
#include "utf8_text.h"
#include "kanji_map.h"
#include "sheet.h"

namespace {

constexpr char32_t geta = 0x3013; // the full-width sheet's replacement, as Japanese type has it

bool is_sound_mark(char32_t c)
{
    return c == 0xFF9E || c == 0xFF9F || (c >= 0x3099 && c <= 0x309C);
}

jfont_glyph byte_glyph(unsigned char c) { return {jfont_byte_sheet, jfont_x[c], jfont_y[c]}; }

jfont_glyph kanji_glyph(int cell)
{
    return {jfont_kanji_sheet_id, cell % jfont_kanji_columns * jfont_cell,
            cell / jfont_kanji_columns * jfont_cell};
}

// The replacement: the geta mark of the full-width sheet, or the byte
// sheet's '?' without it.
jfont_glyph replacement()
{
    const int geta_cell = jfont_kanji_cell(geta);
    return jfont_kanji_sheet && geta_cell >= 0 ? kanji_glyph(geta_cell) : byte_glyph('?');
}

} // namespace

bool jfont_utf8_unit(char32_t c, jfont_unit& u)
{
    u.code = c;
    u.mark = is_sound_mark(c);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) { // control codes draw the blank cell
        u.glyph = byte_glyph(' ');
        return true;
    }
    if (c < 0x7F) {
        u.glyph = byte_glyph(static_cast<unsigned char>(c));
        return true;
    }
    if (c >= 0xFF61 && c <= 0xFF9F) {
        u.glyph = byte_glyph(static_cast<unsigned char>(c - 0xFF61 + 0xA1));
        return true;
    }
    // A combining mark that stands alone draws as its spacing form.
    const int cell = jfont_kanji_cell(c == 0x3099 || c == 0x309A ? c + 2 : c);
    if (cell < 0) {
        u.glyph = replacement();
        return false;
    }
    u.glyph = jfont_kanji_sheet ? kanji_glyph(cell) : replacement();
    return true;
}
