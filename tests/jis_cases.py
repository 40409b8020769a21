#!/usr/bin/python3
"""Write the Unicode character of every code of the JIS charsets of X11's
fonts, from Python's codecs, for tests/readers_test.cpp and
tests/freetype_test.cpp: a line for each code that has one character,
"CHARSET CODE CHARACTER" in hex.

Usage: tests/jis_cases.py OUT.txt

The codes are read through ISO-2022 designations, not through the EUC
forms that tools/make_jis_tables.py reads, so that neither the tables nor
how they are made decide what the test expects:

- jisx0201.1976-0: ESC ( J (JIS X 0201 Roman) for 0x20-0x7E, and
  ESC ( I (its katakana, iso2022_jp_ext) for 0xA1-0xDF as 0x21-0x5F.
- jisx0208.1983-0: ESC $ B, the two bytes of the code.
- jisx0213.2000-1 and .2004-1: euc_jisx0213 and euc_jis_2004 in their
  two-byte form (their ISO-2022 codecs read 1-2-18 as U+007E, the ASCII
  tilde, where the EUC ones read U+FF5E, the full-width one that a font of
  full-width glyphs draws there); jisx0213.2000-2: ESC $ ( P
  (iso2022_jp_2004), which reads plane 2 alone where euc_jis_2004's
  single shift reads JIS X 0212 too.
"""

import sys


def one(data, codec):
    try:
        text = data.decode(codec)
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


def grid():
    for high in range(0x21, 0x7F):
        for low in range(0x21, 0x7F):
            yield high << 8 | low, bytes([high, low])


def main():
    (out_path,) = sys.argv[1:]
    lines = []

    def add(charset, code, c):
        if c is not None:
            lines.append(f"{charset} {code:X} {c:X}")

    for code in range(0x20, 0x7F):
        add("jisx0201.1976-0", code, one(b"\x1b(J" + bytes([code]), "iso2022_jp"))
    for code in range(0xA1, 0xE0):
        add("jisx0201.1976-0", code, one(b"\x1b(I" + bytes([code - 0x80]), "iso2022_jp_ext"))
    for code, pair in grid():
        add("jisx0208.1983-0", code, one(b"\x1b$B" + pair, "iso2022_jp"))
    for code, pair in grid():
        add("jisx0213.2000-1", code, one(bytes([pair[0] | 0x80, pair[1] | 0x80]), "euc_jisx0213"))
    for code, pair in grid():
        add("jisx0213.2004-1", code, one(bytes([pair[0] | 0x80, pair[1] | 0x80]), "euc_jis_2004"))
    for code, pair in grid():
        add("jisx0213.2000-2", code, one(b"\x1b$(P" + pair, "iso2022_jp_2004"))

    with open(out_path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
