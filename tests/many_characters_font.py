#!/usr/bin/python3
"""Write a TrueType font of many characters, made with fontTools, for
tests/freetype_test.cpp: the reader's bound on a font's characters.

Usage: tests/many_characters_font.py COUNT OUT.ttf

The font has one glyph, a square filling its em, and maps COUNT characters
to it, from U+10000 on (a format 12 character map), which no BDF or PCF
font can give FreeType as many of.
"""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS = 1024


def main():
    count, out_path = int(sys.argv[1]), sys.argv[2]
    builder = FontBuilder(UNITS, isTTF=True)
    builder.setupGlyphOrder([".notdef", "square"])
    builder.setupCharacterMap({0x10000 + i: "square" for i in range(count)})
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0))
    pen.lineTo((0, UNITS))
    pen.lineTo((UNITS, UNITS))
    pen.lineTo((UNITS, 0))
    pen.closePath()
    square = pen.glyph()
    builder.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "square": square})
    builder.setupHorizontalMetrics({".notdef": (UNITS, 0), "square": (UNITS, 0)})
    builder.setupHorizontalHeader(ascent=UNITS, descent=0)
    builder.setupNameTable({"familyName": "jfont test", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=UNITS, sTypoDescender=0, usWinAscent=UNITS, usWinDescent=0)
    builder.setupPost()
    builder.save(out_path)


if __name__ == "__main__":
    main()
