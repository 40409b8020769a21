#!/usr/bin/python3
"""Write what the UTF-8 conversion must make of malformed input, as Python's
own UTF-8 decoder reads it: one U+FFFD per maximal subpart of an ill-formed
sequence, each of which the conversion writes as one '?'.

Usage: tests/utf8_replacements.py OUT.txt

One line per input: its bytes and the expected bytes, in hex ("-" for none).
The inputs are every string of one and two bytes (NUL ends a text, so it is
left out), every string of three bytes drawn from the bytes at the edges of
UTF-8's ranges, and a fixed sample of longer strings of those bytes and of
pieces of kana. Every well-formed character in them is expected to give
what tests/kana_table.py derives for it: ASCII stays, a character of the
kana table gives its bytes, any other one '?'.
"""

import itertools
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kana_table  # noqa: E402

# The first and last byte of each range that a lead or continuation byte
# may fall in, and the bytes beside them.
EDGES = bytes([0x01, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
               0xDF, 0xE0, 0xE1, 0xE3, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5,
               0xF8, 0xFF])
PIECES = [bytes([b]) for b in EDGES] + [
    "カ".encode(), "が".encode(), "\u3099".encode(), "\u309a".encode(), "ｶ".encode(),
    "㌔".encode(), "\ufffd".encode(), "\U0010ffff".encode(), "😀".encode(),
    "カ".encode()[:2], "😀".encode()[:3], "😀".encode()[1:],
]
SAMPLE, SEED = 20000, 13


def jfont_bytes(text, table, listed):
    out = bytearray()
    for ch in text:
        assert ord(ch) not in kana_table.SPACING_MARKS, "written by hand in utf8_test.cpp"
        if ord(ch) < 0x80:
            out.append(ord(ch))
        elif ord(ch) in listed:
            out += kana_table.expected(ch, table)
        else:
            out += b"?"  # U+FFFD, for what was malformed, among them
    return bytes(out)


def inputs():
    for b in range(1, 256):
        yield bytes([b])
    for a, b in itertools.product(range(1, 256), repeat=2):
        yield bytes([a, b])
    for three in itertools.product(EDGES, repeat=3):
        yield bytes(three)
    rng = random.Random(SEED)
    for _ in range(SAMPLE):
        yield b"".join(rng.choice(PIECES) for _ in range(rng.randint(2, 8)))


def main():
    table = kana_table.inverse()
    listed = set(kana_table.domain())
    with open(sys.argv[1], "w", encoding="ascii") as out:
        for data in inputs():
            want = jfont_bytes(data.decode("utf-8", "replace"), table, listed)
            out.write("%s %s\n" % (data.hex(), want.hex() or "-"))


if __name__ == "__main__":
    main()
