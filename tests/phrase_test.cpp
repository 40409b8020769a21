// Phrase boundaries against BudouX itself: its model's weights as its own
// parser holds them, and its boundaries in every paragraph of Debian's
// Japanese manual pages and in a few texts at the edges (characters beyond
// the Basic Multilingual Plane, texts of one to three characters), which
// tests/phrase_boundaries.js writes at build time by running BudouX in node.
#include "layout/phrases.h"
#include "text/utf8_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::u32string decode(const std::string& utf8)
{
    std::u32string text;
    for (auto p = reinterpret_cast<const unsigned char*>(utf8.c_str()); *p;)
        text.push_back(jfont_decode_utf8(p));
    return text;
}

std::vector<std::string> read_lines(const char* path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The places where a phrase begins, as the expected files list them.
std::string boundaries(const std::u32string& text)
{
    std::vector<char> marks(text.size()); // not vector<bool>, which packs its bits
    jfont_phrase_boundaries(text.data(), text.size(), reinterpret_cast<bool*>(marks.data()));
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (marks[i]) {
            if (!out.empty())
                out += ' ';
            out += std::to_string(i);
        }
    }
    return out;
}

// Each line of the corpus has its boundaries on the same line of expected.
void expect_as_budoux(const char* corpus, const char* expected, std::size_t at_least)
{
    const auto texts = read_lines(corpus), wanted = read_lines(expected);
    ASSERT_EQ(texts.size(), wanted.size()) << corpus << " against " << expected;
    ASSERT_GE(texts.size(), at_least) << corpus;
    int shown = 0;
    std::size_t differ = 0, count = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string got = boundaries(decode(texts[i]));
        count += got.empty() ? 0 : std::count(got.begin(), got.end(), ' ') + 1;
        if (got != wanted[i]) {
            ++differ;
            if (shown++ < 10)
                ADD_FAILURE() << corpus << " line " << i + 1 << ": " << texts[i]
                              << "\n  BudouX's phrases begin at: " << wanted[i]
                              << "\n  ours begin at:             " << got;
        }
    }
    EXPECT_EQ(differ, 0u) << "of " << texts.size() << " lines";
    EXPECT_GT(count, 0u);
}

TEST(PhraseBoundaries, AreBudouXsInEveryParagraphOfTheJapaneseManualPages)
{
    expect_as_budoux(JFONT_PHRASE_CORPUS, JFONT_PHRASE_CORPUS_EXPECTED, 10000);
}

TEST(PhraseBoundaries, AreBudouXsAtTheEdges)
{
    expect_as_budoux(JFONT_PHRASE_CASES, JFONT_PHRASE_CASES_EXPECTED, 1);
}

// The model's own example, worked out when compiling: 今日は｜天気です。
constexpr bool readme_example()
{
    constexpr char32_t text[] = U"今日は天気です。";
    bool marks[8] = {};
    jfont_phrase_boundaries(text, 8, marks);
    for (int i = 0; i < 8; ++i) {
        if (marks[i] != (i == 3))
            return false;
    }
    return true;
}
static_assert(readme_example());

TEST(PhraseBoundaries, TouchNothingOfAnEmptyTextAndNeverMarkTheStart)
{
    bool untouched = true;
    jfont_phrase_boundaries(U"", 0, &untouched);
    EXPECT_TRUE(untouched);
    for (const std::u32string text : {U"。", U"。を", U"を。を"}) {
        std::vector<char> marks(text.size(), 1);
        jfont_phrase_boundaries(text.data(), text.size(), reinterpret_cast<bool*>(marks.data()));
        EXPECT_FALSE(marks[0]) << text.size() << " characters";
    }
}

// Every weight that BudouX's parser holds is found under its n-gram and its
// kind, and the n-grams it lacks weigh nothing.
TEST(PhraseModel, HoldsEveryWeightOfBudouXsModelAndNoOther)
{
    const std::map<std::string, int> kind_index = {
        {"UW1", 0}, {"UW2", 1}, {"UW3", 2}, {"UW4", 3}, {"UW5", 4}, {"UW6", 5},
        {"BW1", 0}, {"BW2", 1}, {"BW3", 2},
        {"TW1", 0}, {"TW2", 1}, {"TW3", 2}, {"TW4", 3}};
    std::map<std::uint64_t, std::array<int, 6>> unigrams; // BudouX's, by code point
    long total = 0;
    std::size_t weights = 0;
    for (const std::string& line : read_lines(JFONT_PHRASE_MODEL_DUMP)) {
        std::istringstream fields(line);
        std::string kind, gram;
        int weight = 0;
        ASSERT_TRUE(fields >> kind >> gram >> weight) << line;
        ASSERT_TRUE(kind_index.count(kind)) << line;
        const int k = kind_index.at(kind);
        const std::u32string chars = decode(gram);
        ASSERT_EQ(chars.size(), std::size_t(kind[0] == 'U' ? 1 : kind[0] == 'B' ? 2 : 3)) << line;
        std::uint64_t key = 0;
        for (char32_t c : chars)
            key = key << 16 | jfont_phrase_unit(c);
        const int found = kind[0] == 'U'   ? jfont_phrase_weights(jfont_phrase_unigrams, key)[k]
                          : kind[0] == 'B' ? jfont_phrase_weights(jfont_phrase_bigrams, key)[k]
                                           : jfont_phrase_weights(jfont_phrase_trigrams, key)[k];
        EXPECT_EQ(found, weight) << line;
        if (kind[0] == 'U')
            unigrams[key][k] = weight;
        total += weight;
        ++weights;
    }
    EXPECT_EQ(weights, 1649u);
    EXPECT_EQ(total, jfont_phrase_total);
    // Every character of the plane as a unigram: the model's weights or none.
    for (std::uint64_t c = 1; c < 0x10000; ++c) {
        const auto& got = jfont_phrase_weights(jfont_phrase_unigrams, c);
        const auto it = unigrams.find(c);
        for (int k = 0; k < 6; ++k) {
            const int want = it == unigrams.end() ? 0 : it->second[k];
            ASSERT_EQ(got[k], want) << "U+" << std::hex << c << " UW" << k + 1;
        }
    }
}

} // namespace
