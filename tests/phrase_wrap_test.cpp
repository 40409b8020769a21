// Boxes that break between phrases (JFONT_WRAP_PHRASES), on every paragraph
// of Debian's Japanese manual pages without spaces, at four widths: each
// line ends at the latest place, of those up to two cells before where it
// would end without the flag, where BudouX (run in node,
// tests/phrase_boundaries.js) begins a phrase and a line may break, and
// where it would end without the flag when there is none; no line is wider
// than the box. Prints how many breaks fall inside a phrase with and without
// the flag, and the lines the flag adds.
#include "jfont.h"
#include "layout/layout.h"
#include "support/sources.h"
#include "text/units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> read_lines(const char* path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The units of the lines laid out in a box of width cells, as where each
// line starts; nothing is dropped between lines in a text without spaces.
std::vector<int> line_starts(const std::vector<jfont_unit>& units, int begin, int cells, int flags)
{
    std::vector<jfont_placed> placed(units.size() - begin);
    const jfont_extent e = jfont_lay_out(units.data() + begin, int(units.size()) - begin,
                                         jfont_box_shape(cells * 8, 0, flags), jfont_pitch{.advance = 8}, 0, 0,
                                         placed.data());
    std::vector<int> starts;
    for (int i = 0; i < e.placed; ++i)
        if (i == 0 || placed[i].y != placed[i - 1].y)
            starts.push_back(begin + i);
    starts.push_back(begin + e.placed);
    return starts;
}

TEST(PhraseWrap, BreaksAtPhrasesWithinTwoCellsOfTheLatestBreak)
{
    const auto texts = read_lines(JFONT_PHRASE_CORPUS);
    const auto expected = read_lines(JFONT_PHRASE_CORPUS_EXPECTED);
    ASSERT_EQ(texts.size(), expected.size());
    for (const int cells : {10, 16, 20, 30}) {
        long paragraphs = 0, lines[2] = {0, 0}, breaks[2] = {0, 0}, inside[2] = {0, 0};
        int faults = 0;
        for (std::size_t t = 0; t < texts.size() && faults < 5; ++t) {
            const std::string& text = texts[t];
            if (text.find_first_of(" \n") != std::string::npos || text.find("\u3000") != std::string::npos)
                continue;
            std::vector<jfont_unit> units(text.size() + 1);
            units.resize(jfont_decode_utf8(text.c_str(), test::sheets_source(), units.data()));
            if (units.size() < 2)
                continue;
            // A text without sound marks to compose is a unit a character, as
            // BudouX counts them.
            std::set<int> phrase;
            std::istringstream marks(expected[t]);
            for (int at; marks >> at;)
                phrase.insert(at);
            if (!phrase.empty() && *phrase.rbegin() >= int(units.size()))
                continue;
            ++paragraphs;
            for (int with = 0; with < 2; ++with) {
                const auto starts = line_starts(units, 0, cells, with ? JFONT_WRAP_PHRASES : 0);
                lines[with] += long(starts.size()) - 1;
                for (std::size_t k = 1; k + 1 < starts.size(); ++k) {
                    ++breaks[with];
                    inside[with] += !phrase.count(starts[k]);
                }
                for (std::size_t k = 0; with && k + 1 < starts.size() && faults < 5; ++k) {
                    const int length = starts[k + 1] - starts[k];
                    const int latest = line_starts(units, starts[k], cells, 0)[1] - starts[k];
                    // The line should end at the latest of the places up to two
                    // cells before the greedy break where BudouX begins a phrase
                    // and a line may break (where a box just that wide, without
                    // the flag, ends its first line); where there is none, at the
                    // greedy break. The last line ends with the text.
                    const bool last = starts[k + 1] == int(units.size());
                    int want = latest;
                    for (int m = latest; !last && m >= latest - 2 && m > 0; --m)
                        if (phrase.count(starts[k] + m) &&
                            (m == latest || line_starts(units, starts[k], m, 0)[1] - starts[k] == m)) {
                            want = m;
                            break;
                        }
                    if (length > cells || length != want)
                        ADD_FAILURE() << ++faults << ": width " << cells << ", text " << t + 1
                                      << ": line at " << starts[k] << " holds " << length
                                      << ", the latest break gives " << latest << ", want "
                                      << want << ": " << text;
                }
            }
        }
        EXPECT_GT(paragraphs, 1000);
        std::printf("width %d cells: %ld paragraphs; breaks inside a phrase %.1f %% without the "
                    "flag, %.1f %% with it; lines +%.1f %%\n",
                    cells, paragraphs, 100.0 * inside[0] / breaks[0], 100.0 * inside[1] / breaks[1],
                    100.0 * (lines[1] - lines[0]) / lines[0]);
        EXPECT_LT(inside[1], inside[0]);
    }
}

} // namespace
