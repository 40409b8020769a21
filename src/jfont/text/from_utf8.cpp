// UTF-8 to the font's byte text: the map from the CJK punctuation, hiragana
// and katakana blocks, and from the circled and squared katakana, to
// half-width katakana.
#include "jfont.h"
#include "text/utf8_decode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr unsigned char replacement = '?';

// ---- The kana map ----------------------------------------------------------

// The full-width form of each half-width code 0xA1-0xDF (its compatibility
// decomposition): punctuation, katakana, and the combining sound marks.
constexpr std::array<char16_t, 63> full_width_of_half = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, // A1-A8
    0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, // A9-B0
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, // B1-B8
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, // B9-C0
    0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, // C1-C8
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, // C9-D0
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, // D1-D8
    0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x3099, 0x309A,         // D9-DF
};

constexpr unsigned char dakuten = 0xDE, handakuten = 0xDF;
constexpr char16_t block_first = 0x3000, block_last = 0x30FF;

// One character's bytes: none when it has no half-width form, and up to six
// for a squared word.
struct half_width {
    std::array<unsigned char, 6> bytes{};
    std::size_t size = 0;
};

constexpr half_width spell(unsigned char first, unsigned char second = 0)
{
    return {{first, second}, second ? 2u : 1u};
}

using block_map = std::array<half_width, block_last - block_first + 1>;

constexpr half_width& at(block_map& map, char16_t code) { return map[code - block_first]; }

constexpr block_map make_block_map()
{
    block_map map{};
    for (int i = 0; i < 63; ++i)
        at(map, full_width_of_half[i]) = spell(static_cast<unsigned char>(0xA1 + i));
    // Voiced kana follow their base in the katakana block: one code on for
    // ka-to (half-width 0xB6-0xC4), and one and two on for ha-ho (0xCA-0xCE);
    // vu, va and vo stand apart.
    auto voice = [&map](unsigned char base, int offset, unsigned char mark) {
        at(map, static_cast<char16_t>(full_width_of_half[base - 0xA1] + offset)) = spell(base, mark);
    };
    for (unsigned char c = 0xB6; c <= 0xC4; ++c)
        voice(c, 1, dakuten);
    for (unsigned char c = 0xCA; c <= 0xCE; ++c) {
        voice(c, 1, dakuten);
        voice(c, 2, handakuten);
    }
    at(map, 0x30F4) = spell(0xB3, dakuten); // vu
    at(map, 0x30F7) = spell(0xDC, dakuten); // va
    at(map, 0x30FA) = spell(0xA6, dakuten); // vo
    at(map, 0x30FF) = spell(0xBA, 0xC4);    // the digraph koto
    // Hiragana lie 0x60 below their katakana, and are written with them.
    for (char16_t h = 0x3041; h <= 0x3096; ++h)
        at(map, h) = at(map, static_cast<char16_t>(h + 0x60));
    at(map, 0x309F) = spell(0xD6, 0xD8); // the digraph yori
    at(map, 0x3000) = spell(' ');
    at(map, 0x309B) = spell(dakuten); // the spacing sound marks
    at(map, 0x309C) = spell(handakuten);
    // JIS X 0208's wave dash, as Unicode's table reads it; Windows reads the
    // same bytes as the full-width tilde U+FF5E.
    at(map, 0x301C) = spell('~');
    return map;
}

constexpr block_map kana = make_block_map();

static_assert(kana[0x30AC - block_first].bytes[0] == 0xB6 &&
              kana[0x30AC - block_first].bytes[1] == dakuten); // ga
static_assert(kana[0x3071 - block_first].bytes[0] == 0xCA &&
              kana[0x3071 - block_first].bytes[1] == handakuten); // pa
static_assert(kana[0x30C5 - block_first].bytes[0] == 0xC2); // du after the small tsu
static_assert(kana[0x30F0 - block_first].size == 0); // wi has no half-width form
static_assert(kana[0x30FC - block_first].bytes[0] == 0xB0);

// ---- Circled and squared katakana ------------------------------------------

// Each is written as the katakana that its compatibility decomposition spells.
constexpr char32_t circled_first = 0x32D0, squared_first = 0x3300;

constexpr std::u16string_view circled = // U+32D0-U+32FE, one kana each
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヰヱヲ";

constexpr std::array<std::u16string_view, 88> squared = { // U+3300-U+3357
    u"アパート", u"アルファ", u"アンペア", u"アール", u"イニング", u"インチ", u"ウォン", u"エスクード", u"エーカー", u"オンス",
    u"オーム", u"カイリ", u"カラット", u"カロリー", u"ガロン", u"ガンマ", u"ギガ", u"ギニー", u"キュリー", u"ギルダー",
    u"キロ", u"キログラム", u"キロメートル", u"キロワット", u"グラム", u"グラムトン", u"クルゼイロ", u"クローネ", u"ケース",
    u"コルナ", u"コーポ", u"サイクル", u"サンチーム", u"シリング", u"センチ", u"セント", u"ダース", u"デシ", u"ドル",
    u"トン", u"ナノ", u"ノット", u"ハイツ", u"パーセント", u"パーツ", u"バーレル", u"ピアストル", u"ピクル", u"ピコ",
    u"ビル", u"ファラッド", u"フィート", u"ブッシェル", u"フラン", u"ヘクタール", u"ペソ", u"ペニヒ", u"ヘルツ", u"ペンス",
    u"ページ", u"ベータ", u"ポイント", u"ボルト", u"ホン", u"ポンド", u"ホール", u"ホーン", u"マイクロ", u"マイル",
    u"マッハ", u"マルク", u"マンション", u"ミクロン", u"ミリ", u"ミリバール", u"メガ", u"メガトン", u"メートル", u"ヤード",
    u"ヤール", u"ユアン", u"リットル", u"リラ", u"ルピー", u"ルーブル", u"レム", u"レントゲン", u"ワット",
};

// The bytes of a run of katakana, or none when one of them has no
// half-width form, or they need more bytes than a character may have.
constexpr half_width spell_kana(std::u16string_view text)
{
    half_width out;
    for (const char16_t k : text) {
        const half_width& part = kana[k - block_first];
        if (part.size == 0 || out.size + part.size > out.bytes.size())
            return {};
        for (std::size_t i = 0; i < part.size; ++i)
            out.bytes[out.size++] = part.bytes[i];
    }
    return out;
}

// The bytes of word(i) for each i below N.
template <std::size_t N, typename Word>
constexpr std::array<half_width, N> spell_each(Word word)
{
    std::array<half_width, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = spell_kana(word(i));
    return out;
}

constexpr auto circled_kana = spell_each<47>([](std::size_t i) { return circled.substr(i, 1); });
constexpr auto squared_kana = spell_each<88>([](std::size_t i) { return squared[i]; });

static_assert(circled.size() == 47 && squared[87] == u"ワット");
static_assert(squared_kana[0x14].size == 2); // kiro
static_assert(circled_kana[0].bytes[0] == 0xB1 && circled_kana[0x2C].size == 0); // a, wi
static_assert(squared_kana[0x15].size == 6 && squared_kana[0x15].bytes[3] == dakuten);

// The bytes of code point c.
half_width to_half_width(char32_t c)
{
    if (c < 0x80)
        return spell(static_cast<unsigned char>(c));
    if (c >= 0xFF61 && c <= 0xFF9F)
        return spell(static_cast<unsigned char>(c - 0xFF61 + 0xA1));
    if (c >= 0xFF01 && c <= 0xFF5E)
        return spell(static_cast<unsigned char>(c - 0xFF01 + 0x21));
    // JIS X 0208's minus sign, as Unicode's table reads it; Windows reads the
    // same bytes as the full-width hyphen-minus U+FF0D.
    if (c == 0x2212)
        return spell('-');
    half_width out;
    if (c >= block_first && c <= block_last)
        out = kana[c - block_first];
    else if (c >= circled_first && c < circled_first + circled_kana.size())
        out = circled_kana[c - circled_first];
    else if (c >= squared_first && c < squared_first + squared_kana.size())
        out = squared_kana[c - squared_first];
    return out.size ? out : spell(replacement);
}

constexpr bool combining_mark(char32_t c) { return c == 0x3099 || c == 0x309A; }

// Appends the bytes of c (one '?' for a malformed sequence) if they fit with
// the terminator after them.
bool append(char* dst, std::size_t size, std::size_t& n, char32_t c)
{
    const half_width out = c == jfont_malformed ? spell(replacement) : to_half_width(c);
    if (out.size >= size - n)
        return false;
    for (std::size_t i = 0; i < out.size; ++i)
        dst[n++] = static_cast<char>(out.bytes[i]);
    return true;
}

} // namespace

extern "C" size_t sdl_jfont_from_utf8(char* dst, size_t size, const char* utf8)
{
    if (!dst || size == 0)
        return 0;
    std::size_t n = 0;
    for (auto p = reinterpret_cast<const unsigned char*>(utf8); p && *p;) {
        // A character goes in whole with the combining sound marks after
        // it, or the output stops before it.
        const std::size_t start = n;
        bool fits = append(dst, size, n, jfont_decode_utf8(p));
        for (const unsigned char* next = p; fits && *next; p = next) {
            const char32_t c = jfont_decode_utf8(next);
            if (!combining_mark(c))
                break;
            fits = append(dst, size, n, c);
        }
        if (!fits) {
            n = start;
            break;
        }
    }
    dst[n] = '\0';
    return n;
}
