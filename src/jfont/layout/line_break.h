// Where a line of text may break. Every character has a break class: the
// classes of Japanese line breaking (kinsoku) as the W3C's Requirements for
// Japanese Text Layout number them after JIS X 4051 (cl-01 to cl-11), and a
// few of the text's own (spaces, the line feed, words). The one table below
// lists every member of every class; a compile-time index of it answers the
// lookups.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class jfont_break_class : unsigned char {
    word,        // letters, digits, other signs: two in a row are never parted
    ideographic, // kana, kanji and the other characters of Japanese type
    space,       // a line may break after it; not drawn at a line's end
    line_feed,   // ends the line
    opening,     // cl-01 opening brackets: never at a line's end
    closing,     // cl-02 closing brackets: never at a line's start, nor any below
    dividing,    // cl-04 dividing punctuation
    middle_dot,  // cl-05 middle dots
    full_stop,   // cl-06 full stops
    comma,       // cl-07 commas
    iteration,   // cl-09 iteration marks
    prolonged,   // cl-10 prolonged sound mark
    small_kana,  // cl-11 small kana
    sound_mark,  // the voiced and semi-voiced sound marks, spacing and combining
};

struct jfont_break_members {
    jfont_break_class cls;
    std::u32string_view members;
};

// The members of every class but word and ideographic, which the ranges of
// jfont_is_japanese tell apart. Each class holds its full-width members,
// then its half-width ones (JIS X 0201), then its ASCII ones.
inline constexpr auto jfont_break_table = std::to_array<jfont_break_members>({
    {jfont_break_class::space, U" \u3000"},
    {jfont_break_class::line_feed, U"\n"},
    {jfont_break_class::opening, U"‘“（〔［｛〈《「『【⦅〘〖«〝｟" U"｢" U"([{"},
    {jfont_break_class::closing, U"’”）〕］｝〉》」』】⦆〙〗»〟｠" U"｣" U")]}"},
    {jfont_break_class::dividing, U"？！‼⁇⁈⁉" U"?!"},
    {jfont_break_class::middle_dot, U"・：；" U"･"},
    {jfont_break_class::full_stop, U"。．" U"｡" U"."},
    {jfont_break_class::comma, U"、，" U"､" U","},
    {jfont_break_class::iteration, U"ヽヾゝゞ々〻"},
    {jfont_break_class::prolonged, U"ー" U"ｰ"},
    {jfont_break_class::small_kana,
     U"ぁぃぅぇぉァィゥェォっゃゅょゎゕゖッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ" U"ｧｨｩｪｫｬｭｮｯ"},
    {jfont_break_class::sound_mark, U"゛゜\u3099\u309A" U"ﾞﾟ"},
});

// The characters of Japanese type, set solid, between which a line may
// break: general punctuation and symbols, CJK punctuation, kana, kanji,
// full-width and half-width forms. Everything else, ASCII among it, is
// Western text, broken only at spaces.
constexpr bool jfont_is_japanese(char32_t c)
{
    return (c >= 0x2000 && c < 0x2C00) || (c >= 0x2E80 && c < 0xA000) ||
           (c >= 0xF900 && c < 0xFB00) || (c >= 0xFE30 && c < 0xFE50) ||
           (c >= 0xFF00 && c < 0xFFF0) || (c >= 0x20000 && c < 0x40000);
}

// What line breaking needs to know of a character.
struct jfont_break_props {
    jfont_break_class cls = jfont_break_class::word;
    bool japanese = false;
};

constexpr bool jfont_no_start(jfont_break_class c) { return c >= jfont_break_class::closing; }
constexpr bool jfont_no_end(jfont_break_class c) { return c == jfont_break_class::opening; }

// Whether a line may break between two characters, neither a space nor a
// line feed: where either is Japanese, unless kinsoku keeps them together.
constexpr bool jfont_may_break(jfont_break_props before, jfont_break_props after)
{
    return (before.japanese || after.japanese) && !jfont_no_end(before.cls) &&
           !jfont_no_start(after.cls);
}

// ---- The index ---------------------------------------------------------------

// Every 256-character page of the BMP points at its props for each of its
// characters: a page all of Western text and one all of Japanese stand for
// the many pages that the ranges of jfont_is_japanese fill whole, and each
// page that holds a member of the table, or a range's edge, has its own. A
// lookup is two table reads.
struct jfont_break_index {
    static constexpr int max_pages = 16;
    std::array<std::uint8_t, 256> page_of{};
    std::array<std::array<jfont_break_props, 256>, max_pages> pages{};
    bool sound = true; // false when the table lists a character twice, or needs more pages
};

constexpr jfont_break_props jfont_range_props(char32_t c)
{
    const bool japanese = jfont_is_japanese(c);
    return {japanese ? jfont_break_class::ideographic : jfont_break_class::word, japanese};
}

constexpr jfont_break_index jfont_make_break_index()
{
    jfont_break_index index;
    constexpr std::uint8_t western = 0, japanese = 1;
    index.pages[western].fill(jfont_range_props(U'A'));
    index.pages[japanese].fill(jfont_range_props(U'\u4E00'));
    int used = 2;
    auto own_page = [&index, &used](char32_t page) {
        if (used == jfont_break_index::max_pages) {
            index.sound = false;
            return;
        }
        index.page_of[page] = static_cast<std::uint8_t>(used);
        for (char32_t low = 0; low < 256; ++low)
            index.pages[used][low] = jfont_range_props(page << 8 | low);
        ++used;
    };
    for (char32_t page = 0; page < 256; ++page) {
        const bool first = jfont_is_japanese(page << 8);
        bool uniform = true;
        for (char32_t low = 1; low < 256; ++low)
            uniform &= jfont_is_japanese(page << 8 | low) == first;
        if (uniform)
            index.page_of[page] = first ? japanese : western;
        else
            own_page(page);
    }
    for (const auto& entry : jfont_break_table)
        for (const char32_t c : entry.members) {
            if (index.page_of[c >> 8] < 2)
                own_page(c >> 8);
            if (!index.sound)
                return index;
            auto& props = index.pages[index.page_of[c >> 8]][c & 0xFF];
            index.sound &= props.cls == jfont_range_props(c).cls;
            props.cls = entry.cls;
        }
    return index;
}

inline constexpr jfont_break_index jfont_break_pages = jfont_make_break_index();
static_assert(jfont_break_pages.sound, "a character in two classes, or too few pages");

constexpr jfont_break_props jfont_break_props_of(char32_t c)
{
    if (c < 0x10000)
        return jfont_break_pages.pages[jfont_break_pages.page_of[c >> 8]][c & 0xFF];
    return jfont_range_props(c);
}

static_assert(jfont_break_props_of(U'A').cls == jfont_break_class::word);
static_assert(jfont_break_props_of(U'あ').cls == jfont_break_class::ideographic);
static_assert(jfont_break_props_of(U'」').cls == jfont_break_class::closing);
static_assert(jfont_break_props_of(U'」').japanese && !jfont_break_props_of(U')').japanese);
static_assert(jfont_break_props_of(U'ﾞ').cls == jfont_break_class::sound_mark);
static_assert(jfont_break_props_of(U'\u3000').cls == jfont_break_class::space);
static_assert(jfont_break_props_of(0xFFFFFFFF).cls == jfont_break_class::word);
static_assert(!jfont_may_break(jfont_break_props_of(U'a'), jfont_break_props_of(U'b')));
static_assert(jfont_may_break(jfont_break_props_of(U'a'), jfont_break_props_of(U'あ')));
static_assert(!jfont_may_break(jfont_break_props_of(U'「'), jfont_break_props_of(U'あ')));
static_assert(!jfont_may_break(jfont_break_props_of(U'あ'), jfont_break_props_of(U'。')));
