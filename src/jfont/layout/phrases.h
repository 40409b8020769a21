// Where Japanese text has its phrase boundaries, the places a line breaks
// best: BudouX's scoring, in which every place between two characters adds
// up the weights that its model (phrase_model.h) gives the characters and
// the character pairs and triples around it, and is a boundary where the
// sum is more than half of all the model's weights.
#pragma once

#include "layout/phrase_model.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A character as the model's keys hold it. U+0000 and what lies beyond the
// Basic Multilingual Plane become U+FFFF, which no n-gram of the model has.
constexpr std::uint64_t jfont_phrase_unit(char32_t c)
{
    return c - 1u < 0xFFFEu ? c : 0xFFFFu;
}

// The weights of an n-gram that the model does not hold.
template <int Kinds>
constexpr std::array<std::int16_t, Kinds> jfont_phrase_none{}; // internal: never exported

// The weights that table gives key, one for each kind of its n-grams; all 0
// for a key it does not hold.
template <typename Key, int BucketBits, int SlotBits, int Kinds>
constexpr const std::array<std::int16_t, Kinds>&
jfont_phrase_weights(const jfont_phrase_table<Key, BucketBits, SlotBits, Kinds>& table,
                     std::uint64_t key)
{
    const std::uint64_t mixed = jfont_phrase_mix(key);
    const std::uint64_t displacement = table.displacements[mixed >> (64 - BucketBits)];
    const std::size_t slot = ((mixed ^ displacement) * jfont_phrase_spread) >> (64 - SlotBits);
    return table.keys[slot] == key ? table.weights[slot] : jfont_phrase_none<Kinds>;
}

// Whether a phrase boundary lies between the characters at p - 1 and p of a
// text n long, whose character at i is code_at(i). BudouX's score is
// local: UWk is the character k - 4 places after the break (three before it
// to two after), BWk the pair starting k - 3 after it, TWk the triple
// starting k - 4 after it. An n-gram that would reach past either end of the
// text scores nothing, and there is no boundary before the first character.
// Thirteen lookups at most, so that a line can ask of the few places where
// it may end and no more.
template <typename CodeAt>
constexpr bool jfont_phrase_boundary_at(CodeAt code_at, std::size_t n, std::size_t p)
{
    if (p == 0 || p >= n)
        return false;
    // The six characters from p - 3 to p + 2, and which of them the text has.
    std::array<std::uint64_t, 6> unit{};
    std::array<bool, 6> in{};
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t i = p + k - 3; // wraps around below 0, and is then >= n
        in[k] = i < n;
        if (in[k])
            unit[k] = jfont_phrase_unit(code_at(i));
    }
    int score = 0;
    for (std::size_t k = 0; k < 6; ++k)
        if (in[k])
            score += jfont_phrase_weights(jfont_phrase_unigrams, unit[k])[k];
    for (std::size_t k = 0; k < 3; ++k)
        if (in[k + 1] && in[k + 2])
            score += jfont_phrase_weights(jfont_phrase_bigrams, unit[k + 1] << 16 | unit[k + 2])[k];
    for (std::size_t k = 0; k < 4; ++k)
        if (in[k] && in[k + 1] && in[k + 2])
            score += jfont_phrase_weights(jfont_phrase_trigrams,
                                          unit[k] << 32 | unit[k + 1] << 16 | unit[k + 2])[k];
    return 2 * score > jfont_phrase_total;
}

// Sets boundary[i], for each i from 0 to n - 1, to whether a phrase boundary
// lies between text[i - 1] and text[i]; boundary[0] is always false. Both
// arrays are n long; nothing is allocated.
constexpr void jfont_phrase_boundaries(const char32_t* text, std::size_t n, bool* boundary)
{
    const auto code_at = [text](std::size_t i) { return text[i]; };
    for (std::size_t p = 0; p < n; ++p)
        boundary[p] = jfont_phrase_boundary_at(code_at, n, p);
}
