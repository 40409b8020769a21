// Where a line of text may break. Every character has a break class: the
// classes of Japanese line breaking (kinsoku) as the W3C's Requirements for
// Japanese Text Layout number them after JIS X 4051 (cl-01 to cl-13), and a
// few of the text's own (spaces, the line feed, words, digits and the
// full-width forms of letters and digits). The one table below lists every
// member of every class; a compile-time index of it answers the lookups.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class jfont_break_class : unsigned char {
    word,             // letters and other signs: two in a row are never parted
    digit,            // 0-9, a word's like any letter
    ideographic,      // kana, kanji and the other characters of Japanese type
    fullwidth_digit,  // ０-９: a run of them is one number, as 0-9 are
    fullwidth_letter, // Ａ-Ｚ, ａ-ｚ: a run of them (and of digits) is one word
    space,            // a line may break after it; not drawn at a line's end
    line_feed,        // ends the line
    opening,          // cl-01 opening brackets: never at a line's end
    closing,          // cl-02 closing brackets: never at a line's start
    hyphen,           // cl-03 hyphens: never at a line's start
    dividing,         // cl-04 dividing punctuation: never at a line's start
    middle_dot,       // cl-05 middle dots: never at a line's start
    full_stop,        // cl-06 full stops: never at a line's start
    comma,            // cl-07 commas: never at a line's start
    inseparable,      // cl-08 leaders and dashes: never parted from each other
    iteration,        // cl-09 iteration marks: never at a line's start
    prolonged,        // cl-10 prolonged sound mark: never at a line's start
    small_kana,       // cl-11 small kana: never at a line's start
    sound_mark,       // voiced and semi-voiced sound marks: never at a line's start
    prefix,           // cl-12 prefixed abbreviations: never parted from the number after
    postfix,          // cl-13 postfixed abbreviations: never parted from the number before
};

struct jfont_break_members {
    jfont_break_class cls;
    std::u32string_view members;
};

// The members of every class but word and ideographic, which the ranges of
// jfont_is_japanese tell apart. Each class holds its full-width members,
// then its half-width ones (JIS X 0201), then its ASCII ones; the spaces of
// General Punctuation that a line may break after (not the figure space,
// nor the no-break ones) follow the space. ― stands for the dash as JIS
// draws it, — for the same dash as Windows reads it, and ～ for 〜 likewise.
inline constexpr auto jfont_break_table = std::to_array<jfont_break_members>({
    {jfont_break_class::space,
     U" \u3000" U"\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2008\u2009\u200A\u200B\u205F"},
    {jfont_break_class::line_feed, U"\n"},
    {jfont_break_class::digit, U"0123456789"},
    {jfont_break_class::fullwidth_digit, U"０１２３４５６７８９"},
    {jfont_break_class::fullwidth_letter,
     U"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"},
    {jfont_break_class::opening, U"‘“（〔［｛〈《「『【⦅〘〖«〝｟" U"｢" U"([{"},
    {jfont_break_class::closing, U"’”）〕］｝〉》」』】⦆〙〗»〟｠" U"｣" U")]}"},
    {jfont_break_class::hyphen, U"‐〜゠–～"},
    {jfont_break_class::dividing, U"？！‼⁇⁈⁉" U"?!"},
    {jfont_break_class::middle_dot, U"・：；" U"･" U":;"},
    {jfont_break_class::full_stop, U"。．" U"｡" U"."},
    {jfont_break_class::comma, U"、，" U"､" U","},
    {jfont_break_class::inseparable, U"―—…‥․⋯︙⸺⸻"},
    {jfont_break_class::iteration, U"ヽヾゝゞ々〻"},
    {jfont_break_class::prolonged, U"ー" U"ｰ"},
    {jfont_break_class::small_kana,
     U"ぁぃぅぇぉァィゥェォっゃゅょゎゕゖッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ" U"ｧｨｩｪｫｬｭｮｯ"},
    {jfont_break_class::sound_mark, U"゛゜\u3099\u309A" U"ﾞﾟ"},
    {jfont_break_class::prefix, U"￥＄￡＃€№" U"¥$£#"},
    {jfont_break_class::postfix,
     U"％‰°′″℃￠㏋ℓ㌃㌍㌔㌘㌢㌣㌦㌧㌫㌶㌻㍉㍊㍍㍑㍗㎎㎏㎜㎝㎞㎡㏄" U"%¢"},
});

// The signs that a run of full-width digits holds inside it (３．１４,
// １，９８０, １２：３０, １２:３０), whatever their class elsewhere.
inline constexpr std::u32string_view jfont_digit_separators = U"．，：:";

// The characters of Japanese type, set solid, between which a line may
// break: symbols, CJK punctuation, kana, kanji, full-width and half-width
// forms. Everything else is Western text, broken only at spaces: ASCII and
// the other alphabets, and General Punctuation (U+2000-U+206F), whose
// apostrophes, quotes and dashes belong to the Western words around them.
constexpr bool jfont_is_japanese(char32_t c)
{
    return (c >= 0x2070 && c < 0x2C00) || (c >= 0x2E80 && c < 0xA000) ||
           (c >= 0xF900 && c < 0xFB00) || (c >= 0xFE30 && c < 0xFE50) ||
           (c >= 0xFF00 && c < 0xFFF0) || (c >= 0x20000 && c < 0x40000);
}

// What line breaking needs to know of a character.
struct jfont_break_props {
    jfont_break_class cls = jfont_break_class::word;
    bool japanese = false;
    bool joins_digits = false; // one of jfont_digit_separators
};

constexpr bool jfont_no_start(jfont_break_class c)
{
    using enum jfont_break_class;
    switch (c) {
    case closing: case hyphen: case dividing: case middle_dot: case full_stop: case comma:
    case iteration: case prolonged: case small_kana: case sound_mark: return true;
    default: return false;
    }
}
constexpr bool jfont_no_end(jfont_break_class c) { return c == jfont_break_class::opening; }

constexpr bool jfont_is_number(jfont_break_class c)
{
    return c == jfont_break_class::digit || c == jfont_break_class::fullwidth_digit;
}
constexpr bool jfont_is_fullwidth_word(jfont_break_class c)
{
    return c == jfont_break_class::fullwidth_digit || c == jfont_break_class::fullwidth_letter;
}

// Whether two characters that kinsoku would let part stay together all the
// same: leaders and dashes, a number and its abbreviation, a run of
// full-width letters and digits.
constexpr bool jfont_kept_together(jfont_break_props before, jfont_break_props after)
{
    using enum jfont_break_class;
    return (before.cls == inseparable && after.cls == inseparable) ||
           (before.cls == prefix && jfont_is_number(after.cls)) ||
           (jfont_is_number(before.cls) && after.cls == postfix) ||
           (jfont_is_fullwidth_word(before.cls) && jfont_is_fullwidth_word(after.cls));
}

// Whether a line may break between two characters, neither a space nor a
// line feed: where either is Japanese, unless kinsoku keeps them together.
constexpr bool jfont_may_break(jfont_break_props before, jfont_break_props after)
{
    return (before.japanese || after.japanese) && !jfont_no_end(before.cls) &&
           !jfont_no_start(after.cls) && !jfont_kept_together(before, after);
}

// What line breaking needs to know of a character in one byte, as the
// index below keeps it and the layout loop reads it: its class, its side
// (bit 0) and whether it joins digits (bit 6).
using jfont_break_key = std::uint8_t;
inline constexpr jfont_break_key jfont_joins_digits_bit = 0x40;

constexpr jfont_break_key jfont_key_of(jfont_break_props p)
{
    return jfont_break_key(int(p.cls) << 1 | int(p.japanese) | (p.joins_digits ? jfont_joins_digits_bit : 0));
}
constexpr jfont_break_class jfont_class_of(jfont_break_key k) { return jfont_break_class(k >> 1 & 0x1F); }
constexpr jfont_break_props jfont_props_of(jfont_break_key k)
{
    return {jfont_class_of(k), (k & 1) != 0, (k & jfont_joins_digits_bit) != 0};
}
static_assert(int(jfont_break_class::postfix) < 32, "a class in five bits");

// jfont_may_break of every two characters, by their classes and sides,
// worked out once: a row of bits for the character before the break, a bit
// for the one after it.
inline constexpr auto jfont_break_pairs = [] {
    std::array<std::uint64_t, 64> rows{};
    for (int before = 0; before < 64; ++before)
        for (int after = 0; after < 64; ++after)
            if (before >> 1 <= int(jfont_break_class::postfix) && after >> 1 <= int(jfont_break_class::postfix))
                rows[before] |= std::uint64_t{jfont_may_break(jfont_props_of(jfont_break_key(before)),
                                                              jfont_props_of(jfont_break_key(after)))}
                                << after;
    return rows;
}();

// The same, knowing the character before the two (a default one when there
// is none, or a space): a separator between full-width digits is part of
// their number (３．/１４ is one number).
constexpr bool jfont_may_break(jfont_break_key prior, jfont_break_key before, jfont_break_key after)
{
    constexpr int side_and_class = 0x3F;
    return (jfont_break_pairs[before & side_and_class] >> (after & side_and_class) & 1) &&
           !((before & jfont_joins_digits_bit) &&
             jfont_class_of(prior) == jfont_break_class::fullwidth_digit &&
             jfont_class_of(after) == jfont_break_class::fullwidth_digit);
}

// Letters and digits of the alphabets, for the breaks inside a word.
constexpr bool jfont_is_letter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c < 0x250 && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c < 0x530);
}

// Where a Western word wider than the line may break before it is cut at
// the width: after a slash (the last of a run of them, so https:// stays
// whole), after a hyphen between letters, and before leaders or dashes
// (Delfador/……); never before a character that may not begin a line.
constexpr bool jfont_may_break_word(char32_t prior, char32_t before, jfont_break_class before_class,
                                    char32_t after, jfont_break_class after_class)
{
    if (jfont_no_start(after_class))
        return false;
    if (after_class == jfont_break_class::inseparable)
        return before_class != jfont_break_class::inseparable;
    if (before == U'/')
        return after != U'/';
    return (before == U'-' || before == U'\u2010') && jfont_is_letter(prior) &&
           jfont_is_letter(after);
}

// ---- The index ---------------------------------------------------------------

// Every 256-character page of the BMP points at the keys of its
// characters: a page all of Western text and one all of Japanese stand for
// the many pages that the ranges of jfont_is_japanese fill whole, and each
// page that holds a member of the table, or a range's edge, has its own. A
// lookup is two table reads.
struct jfont_break_index {
    static constexpr int max_pages = 16;
    std::array<std::uint8_t, 256> page_of{};
    std::array<std::array<jfont_break_key, 256>, max_pages> pages{};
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
    index.pages[western].fill(jfont_key_of(jfont_range_props(U'A')));
    index.pages[japanese].fill(jfont_key_of(jfont_range_props(U'\u4E00')));
    int used = 2;
    auto own_page = [&index, &used](char32_t page) {
        if (used == jfont_break_index::max_pages) {
            index.sound = false;
            return;
        }
        index.page_of[page] = static_cast<std::uint8_t>(used);
        for (char32_t low = 0; low < 256; ++low)
            index.pages[used][low] = jfont_key_of(jfont_range_props(page << 8 | low));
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
            auto& key = index.pages[index.page_of[c >> 8]][c & 0xFF];
            jfont_break_props props = jfont_props_of(key);
            index.sound &= props.cls == jfont_range_props(c).cls;
            props.cls = entry.cls;
            key = jfont_key_of(props);
        }
    for (const char32_t c : jfont_digit_separators) {
        const int page = index.page_of[c >> 8];
        index.sound &= page >= 2; // a page of its own, where the table lists it
        if (page >= 2)
            index.pages[page][c & 0xFF] |= jfont_joins_digits_bit;
    }
    return index;
}

inline constexpr jfont_break_index jfont_break_pages = jfont_make_break_index();
static_assert(jfont_break_pages.sound, "a character in two classes, or too few pages");

constexpr jfont_break_key jfont_break_key_of(char32_t c)
{
    if (c < 0x10000)
        return jfont_break_pages.pages[jfont_break_pages.page_of[c >> 8]][c & 0xFF];
    return jfont_key_of(jfont_range_props(c));
}

constexpr jfont_break_props jfont_break_props_of(char32_t c) { return jfont_props_of(jfont_break_key_of(c)); }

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
static_assert(!jfont_may_break(jfont_break_props_of(U'…'), jfont_break_props_of(U'…')));
static_assert(!jfont_may_break(jfont_break_props_of(U'１'), jfont_break_props_of(U'％')));
static_assert(!jfont_may_break(jfont_break_props_of(U'i'), jfont_break_props_of(U'’')) &&
              !jfont_may_break(jfont_break_props_of(U'’'), jfont_break_props_of(U's')));
static_assert(!jfont_may_break(jfont_break_key_of(U'３'), jfont_break_key_of(U'．'),
                               jfont_break_key_of(U'１')));
static_assert(jfont_may_break(jfont_break_key_of(U'る'), jfont_break_key_of(U'．'),
                              jfont_break_key_of(U'１')));
static_assert(jfont_may_break(jfont_break_key_of(U'あ'), jfont_break_key_of(U'漢'), jfont_break_key_of(U'字')) &&
              !jfont_may_break(jfont_break_key_of(U'a'), jfont_break_key_of(U'b'), jfont_break_key_of(U'c')));
