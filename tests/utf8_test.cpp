// UTF-8 to byte text: every kana and punctuation character against the
// table generated from Unicode's data, malformed input against what Python's
// UTF-8 decoder makes of it, and the destination bound, with each input in a
// buffer of exactly its own size so that AddressSanitizer sees any read past
// the terminator.
#include "jfont.h"
#include "kana_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string hex(const std::string& s)
{
    std::string out;
    char b[4];
    for (unsigned char c : s) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    return out.empty() ? "(empty)" : out;
}

// Converts text (copied to a heap buffer of its exact length) into a buffer
// of size bytes that is followed by guard bytes, and checks the guard, the
// terminator and the returned length.
std::string convert(const std::string& text, std::size_t size)
{
    std::vector<char> in(text.begin(), text.end());
    in.push_back('\0');
    std::vector<char> out(size + 4, '#');
    const std::size_t n = sdl_jfont_from_utf8(out.data(), size, in.data());
    EXPECT_EQ(std::string(out.data() + size, 4), "####") << "wrote past size " << size;
    if (size == 0) {
        EXPECT_EQ(n, 0u);
        return {};
    }
    EXPECT_LT(n, size);
    EXPECT_EQ(out[n], '\0') << "no terminator after " << n << " bytes";
    EXPECT_EQ(std::strlen(out.data()), n);
    return std::string(out.data(), n);
}

TEST(FromUtf8, EveryKanaAndPunctuationAsUnicodeDecomposesIt)
{
    std::string all_in, all_out;
    for (const kana_case& c : kana_cases) {
        EXPECT_EQ(hex(convert(c.utf8, 16)), hex(c.bytes)) << c.what;
        all_in += c.utf8;
        all_out += c.bytes;
    }
    // All at once: nothing carries over from one character to the next.
    EXPECT_EQ(convert(all_in, all_out.size() + 1), all_out);
}

TEST(FromUtf8, MalformedSequencesAreOneReplacementPerMaximalSubpart)
{
    const struct {
        const char* name;
        std::string utf8, bytes;
    } cases[] = {
        {"empty", "", ""},
        {"ascii_and_controls", "A\x01\n~\x7F", "A\x01\n~\x7F"},
        {"stray_continuation", "A\x80" "B", "A?B"},
        {"two_strays", "\x80\xBF", "??"},
        {"overlong_2", "\xC0\xAF", "??"},
        {"overlong_nul", "\xC0\x80" "A", "??A"},
        {"overlong_3", "\xE0\x80\xAF", "???"},
        {"overlong_4", "\xF0\x80\x80\xAF", "????"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"beyond_10FFFF", "\xF4\x90\x80\x80", "????"},
        {"lead_F5", "\xF5\x80\x80\x80", "????"},
        {"five_byte_lead", "\xF8\x88\x80\x80\x80", "?????"},
        {"lead_FF", "\xFF" "A", "?A"},
        {"cut_at_the_end", "A\xE3\x82", "A?"},
        {"cut_lead_alone_at_the_end", "\xF0", "?"},
        {"cut_before_ascii", "\xE3\x82" "A", "?A"},
        {"cut_by_a_new_lead", "\xE3\xE3\x82\xAB", "?\xB6"},
        {"cut_4_byte_before_kana", "\xF0\x9F\x98\xE3\x82\xAB", "?\xB6"},
        {"lead_then_out_of_range", "\xE0\x9F\x80" "A", "???A"},
        {"C1_lead", "\xC1\xBF", "??"},
        {"other_2_byte", "\xC3\xA9", "?"},        // U+00E9
        {"other_3_byte", "\xE4\xB8\x80", "?"},    // U+4E00
        {"other_4_byte", "\xF0\x9F\x98\x80", "?"}, // U+1F600
        {"largest", "\xF4\x8F\xBF\xBF", "?"},      // U+10FFFF
        {"spacing_marks", "\xE3\x82\x9B\xE3\x82\x9C", "\xDE\xDF"},
        {"kana_then_combining_mark", "\xE3\x81\x8B\xE3\x82\x99", "\xB6\xDE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(convert(c.utf8, 32)), hex(c.bytes)) << c.name;
}

std::string from_hex(const std::string& hex)
{
    std::string out;
    for (std::size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Every string of one and two bytes and a sample of longer ones: as many
// '?' as Python's bytes.decode("utf-8", "replace") gives U+FFFD, in the
// same places, and every well-formed character as the kana table has it.
TEST(FromUtf8, ReplacesWhatPythonsDecoderReplaces)
{
    std::ifstream in(JFONT_UTF8_REPLACEMENTS);
    ASSERT_TRUE(in) << JFONT_UTF8_REPLACEMENTS;
    long cases = 0, wrong = 0;
    for (std::string utf8_hex, bytes_hex; in >> utf8_hex >> bytes_hex; ++cases) {
        const std::string utf8 = from_hex(utf8_hex), want = from_hex(bytes_hex);
        const std::string got = convert(utf8, want.size() + 1);
        if (got != want && ++wrong <= 10)
            ADD_FAILURE() << "input " << hex(utf8) << "gave " << hex(got) << "want " << hex(want);
    }
    EXPECT_EQ(wrong, 0) << "of " << cases;
    EXPECT_GT(cases, 255 + 255 * 255) << "every string of one and two bytes, and more";
}

TEST(FromUtf8, StopsBeforeTheFirstCharacterThatDoesNotFit)
{
    const std::string ga = "\xE3\x82\xAC"; // ga, two bytes out
    const std::string ka = "\xE3\x81\x8B", voiced = "\xE3\x82\x99", semi = "\xE3\x82\x9A";
    const std::string kiro = "\xE3\x8C\x94"; // the squared word kiro, two kana out
    const struct {
        const char* name;
        std::string utf8;
        std::size_t size;
        std::string bytes;
    } cases[] = {
        {"size_0", "ABC", 0, ""},
        {"size_1", "ABC", 1, ""},
        {"ascii_cut", "ABC", 3, "AB"},
        {"ascii_fits", "ABC", 4, "ABC"},
        {"kana_and_mark_not_parted", "A" + ga, 3, "A"},
        {"kana_and_mark_fit", "A" + ga, 4, "A\xB6\xDE"},
        {"nothing_after_a_cut", ga + "B", 2, ""},
        {"replacements_cut", "\x80\x80\x80", 3, "??"},
        {"half_width_fits_exactly", "\xEF\xBD\xB1\xEF\xBE\x9E", 3, "\xB1\xDE"},
        {"kana_and_combining_mark_not_parted", "A" + ka + voiced, 3, "A"},
        {"kana_and_combining_mark_fit", "A" + ka + voiced, 4, "A\xB6\xDE"},
        {"kana_and_two_combining_marks_not_parted", ka + voiced + semi + "B", 3, ""},
        {"voiced_kana_and_a_combining_mark_not_parted", "A" + ga + voiced, 4, "A"},
        {"a_combining_mark_alone_is_a_character", voiced + "B", 2, "\xDE"},
        {"nothing_after_a_kana_cut_from_its_mark", ka + voiced + "B", 2, ""},
        {"squared_word_not_cut", "A" + kiro, 3, "A"},
        {"squared_word_fits", "A" + kiro, 4, "A\xB7\xDB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(convert(c.utf8, c.size)), hex(c.bytes)) << c.name;
}

TEST(FromUtf8, NullPointers)
{
    char out[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(sdl_jfont_from_utf8(out, sizeof out, nullptr), 0u);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(sdl_jfont_from_utf8(nullptr, 16, "ABC"), 0u);
}

} // namespace
