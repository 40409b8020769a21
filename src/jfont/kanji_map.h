// The map from code point to cell of the full-width sheet.
#pragma once

inline constexpr int jfont_kanji_columns = 94; // cells a row: the JIS grid's ten
inline constexpr int jfont_kanji_rows = 94;    // rows: its ku

// The cell of character c in the full-width sheet, or -1 when the sheet has
// no glyph for it. Cell i lies at column i % 94, row i / 94.
int jfont_kanji_cell(char32_t c);
