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

// Sets boundary[i], for each i from 0 to n - 1, to whether a phrase boundary
// lies between text[i - 1] and text[i]; boundary[0] is always false. Both
// arrays are n long; nothing is allocated.
//
// Each character is looked up once as a unigram, once as the first of a
// bigram and once as the first of a trigram, and each lookup adds the
// weights of all its kinds to the places they score at once: UWk counts the
// character k - 4 places after the break (three before it to two after),
// BWk the pair starting k - 3 after it, TWk the triple starting k - 4 after
// it. An n-gram that would reach past either end of the text scores nothing.
// A place is complete two characters after it, so eight running scores do.
constexpr void jfont_phrase_boundaries(const char32_t* text, std::size_t n, bool* boundary)
{
    if (n == 0)
        return;
    boundary[0] = false;
    std::array<int, 8> score{}; // of the place before character p, at p % 8
    const auto at = [&score](std::size_t p) -> int& { return score[p % score.size()]; };
    const auto decide = [&](std::size_t p) { boundary[p] = 2 * at(p) > jfont_phrase_total; };

    std::uint64_t next = n > 1 ? jfont_phrase_unit(text[1]) : 0;
    std::uint64_t pair_and_next = jfont_phrase_unit(text[0]) << 16 | next;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t r = j + 8; // j in the ring, so that places before the text stay positive
        at(r + 3) = 0;
        const std::uint64_t unit = pair_and_next >> 16 & 0xFFFF;
        const std::uint64_t after = j + 2 < n ? jfont_phrase_unit(text[j + 2]) : 0;
        const auto& uw = jfont_phrase_weights(jfont_phrase_unigrams, unit);
        for (std::size_t k = 0; k < uw.size(); ++k)
            at(r + 3 - k) += uw[k];
        if (j + 1 < n) {
            const auto& bw = jfont_phrase_weights(jfont_phrase_bigrams, pair_and_next);
            for (std::size_t k = 0; k < bw.size(); ++k)
                at(r + 2 - k) += bw[k];
        }
        if (j + 2 < n) {
            const auto& tw =
                jfont_phrase_weights(jfont_phrase_trigrams, pair_and_next << 16 | after);
            for (std::size_t k = 0; k < tw.size(); ++k)
                at(r + 3 - k) += tw[k];
        }
        if (j >= 3)
            decide(j - 2);
        pair_and_next = (pair_and_next << 16 | after) & 0xFFFFFFFF;
    }
    for (std::size_t p = n > 3 ? n - 2 : 1; p < n; ++p)
        decide(p);
}
