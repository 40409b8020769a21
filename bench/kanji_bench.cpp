// The benchmark's UTF-8 cases: a text of kanji and kana from the full-width
// sheet, the character list through the UTF-8 path, and loading the
// full-width sheet.
#include "bench.h"
#include "jfont.h"
#include "sheet.h"

#include <malloc.h>

namespace bench {

namespace {

// Each entry is one drawn line of 40 characters, so joining them in order and wrapping at 40 gives
// the same line breaks.
constexpr std::array<const char*, kanji_lines> kanji_source = {
    "昔々、ある山里に心の優しい若者が住んでいました。若者は毎朝早く起きて、畑を耕し、",
    "村の人々を助けていました。ある日、若者は森の奥で光る不思議な石を見つけました。そ",
    "の石を手に取ると、遠い国の王様の声が聞こえてきました。「勇者よ、我が国を救ってく",
    "れ」と。若者は旅に出る決心をしました。長い旅の始まりです。仲間と共に魔王を倒す！",
};

// The list's bytes as UTF-8: half-width katakana from U+FF61 on.
std::string list_utf8()
{
    std::string out;
    for (int i = 0; i < list_glyphs; ++i) {
        const auto c = static_cast<unsigned char>(char_list.bytes[i]);
        // ASCII is already UTF-8. Every other byte is taken as half-width katakana, which holds
        // from 0xA1 up; a lower one would land before U+FF61.
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // For example 0xB1 becomes U+FF71, written as the three bytes EF BD B1.
        const char32_t u = c - 0xA1 + 0xFF61;
        out += static_cast<char>(0xE0 | u >> 12);
        out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

const std::string& list_as_utf8()
{
    // Built on the first call and kept, so later draws don't pay for the conversion.
    static const std::string text = list_utf8();
    return text;
}

} // namespace

const std::array<std::string, kanji_lines>& kanji_text()
{
    static const std::array<std::string, kanji_lines> text = {
        kanji_source[0], kanji_source[1], kanji_source[2], kanji_source[3]};
    return text;
}

bool load_kanji_sheet() { return sdl_jfont_load_kanji(JFONT_KANJI_SHEET_PATH) == 0; }

void draw_print_utf8_kanji()
{
    for (int i = 0; i < kanji_lines; ++i)
        sdl_jfont_print_utf8(screen, 0, line_y(i), "%s", kanji_text()[i].c_str());
}

void draw_mprint_utf8_kanji()
{
    // Joined once, so repeated draws time the printing and not the concatenation.
    static const std::string all =
        kanji_text()[0] + kanji_text()[1] + kanji_text()[2] + kanji_text()[3];
    sdl_jfont_mprint_utf8(screen, 0, 0, kanji_per_line, "%s", all.c_str());
}

void draw_print_utf8_list()
{
    sdl_jfont_mprint_utf8(screen, 0, 0, list_wrap, "%s", list_as_utf8().c_str());
}

// Drops the result to fit a case's draw, which takes and returns nothing.
void reload_kanji_sheet() { load_kanji_sheet(); }

long kanji_sheet_heap_bytes()
{
    sdl_jfont_load_kanji("");
    // Read just before the load, so that the difference is what the load adds.
    const auto before = mallinfo2().uordblks;
    load_kanji_sheet();
    return static_cast<long>(mallinfo2().uordblks - before);
}

} // namespace bench
