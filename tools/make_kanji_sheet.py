#!/usr/bin/python3
"""Render the full-width glyph sheet (data/jfont02.bmp) from Misaki Gothic
2nd, and the table from code point to cell (src/jfont/font/kanji_table.h).

Usage:
    tools/make_kanji_sheet.py [--font PATH] [--out data/jfont02.bmp]
                              [--table src/jfont/font/kanji_table.h]
                              [--preview docs/kanji.png]

Sheet: the JIS X 0208 grid, 94 x 94 cells of 8 x 8 pixels (752 x 752): the
character at ku k, ten t (as Python's euc_jp codec maps it) in column t - 1,
row k - 1.  The font's characters beyond JIS X 0208 go where code page 932
puts them: the NEC special characters in row 13, and U+FF02, U+FF07 and
U+FFE4 at their NEC-selected IBM cells in row 92.  The rest, which cp932
does not have, fill row 14 from its first cell on, in code point order.
The characters that cp932 maps differently from JIS (U+FF5E for U+301C and
the like) get no cell of their own: the table gives them their JIS
counterpart's.

The file is a 1-bit palettised, uncompressed, bottom-up BMP: index 0 black
(every cell's background, the transparent key), index 1 white.  Every glyph
sits in its cell as the font's own 8-pixel bitmap places it.  Both outputs
are byte-for-byte reproducible, as make_sheet.py's sheet is.
"""

import argparse
import os
import struct
import sys
import unicodedata

from fontTools.ttLib import TTFont
from PIL import Image, ImageFont

import make_sheet
from make_sheet import CELL, REPO, render_glyph, write_atomically

GRID = 94  # cells a row and rows: the ten and the ku of JIS X 0208
WIDTH = HEIGHT = GRID * CELL  # 752
EXTRA_ROW = 14  # for the characters that cp932 has no cell for
CP932_ROWS = (13, 89, 90, 91, 92)  # NEC special, NEC-selected IBM extensions
NO_CELL = 0xFFFF

# What other converters (those that follow JIS X 0213's table, Apple's)
# make of ku 1 ten 29, which Python's codecs read as U+2015; drawn with the
# JIS glyph as the cp932 variants are.
OTHER_VARIANTS = {0x2014: 0x2015}


def sjis(ku, ten):
    """The Shift_JIS bytes of JIS cell (ku, ten)."""
    lead = ((ku - 1) >> 1) + (0x81 if ku <= 62 else 0xC1)
    if ku % 2:
        trail = ten + (0x3F if ten <= 63 else 0x40)
    else:
        trail = ten + 0x9E
    return bytes([lead, trail])


def decode(data, codec):
    try:
        text = data.decode(codec)
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


def jis_cell(code):
    """(ku, ten) of code in JIS X 0208 through euc_jp, or None."""
    try:
        data = chr(code).encode("euc_jp")
    except UnicodeEncodeError:
        return None
    if len(data) != 2 or data[0] < 0xA1 or data[1] < 0xA1:
        return None  # ASCII, half-width kana (SS2) or JIS X 0212 (SS3)
    return data[0] - 0xA0, data[1] - 0xA0


def is_byte_sheets(code):
    """ASCII and half-width katakana: the first sheet draws them."""
    return 0x20 <= code <= 0x7E or 0xFF61 <= code <= 0xFF9F


def layout(cmap):
    """Returns ({cell: code}, {code: cell}) for every character of the
    font beyond the byte sheet's, variants included in the second."""
    cells, lookup = {}, {}

    def place(code, ku, ten):
        cell = (ku - 1) * GRID + ten - 1
        if cell in cells:
            raise SystemExit(f"make_kanji_sheet: U+{code:04X} and U+{cells[cell]:04X} "
                             f"both want cell {ku}-{ten}")
        cells[cell] = code
        lookup[code] = cell

    codes = sorted(c for c in cmap if not is_byte_sheets(c) and c >= 0x20)
    extras = []
    for code in codes:
        at = jis_cell(code)
        if at:
            place(code, *at)
        else:
            extras.append(code)

    # cp932's own readings of JIS cells: each is drawn as the JIS character.
    variants = dict(OTHER_VARIANTS)
    cp932_home = {}
    for ku in range(1, GRID + 1):
        for ten in range(1, GRID + 1):
            jis = decode(bytes([ku + 0xA0, ten + 0xA0]), "euc_jp")
            ms = decode(sjis(ku, ten), "cp932")
            if jis is not None and ms is not None and ms != jis:
                variants[ms] = jis
            if ku in CP932_ROWS and jis is None and ms is not None:
                cp932_home.setdefault(ms, (ku, ten))

    homeless = []
    for code in extras:
        if code in variants:
            continue
        if code in cp932_home:
            place(code, *cp932_home[code])
        else:
            homeless.append(code)
    if len(homeless) > GRID:
        raise SystemExit(f"make_kanji_sheet: {len(homeless)} characters for row "
                         f"{EXTRA_ROW}, which has {GRID} cells")
    for ten, code in enumerate(homeless, 1):
        place(code, EXTRA_ROW, ten)

    for variant, jis in sorted(variants.items()):
        if jis in lookup:
            lookup[variant] = lookup[jis]
    return cells, lookup


def build_sheet(font_path, cells):
    font = ImageFont.truetype(font_path, CELL, layout_engine=ImageFont.Layout.BASIC)
    notdef = render_glyph(font, "\uffff").tobytes()
    sheet = Image.new("L", (WIDTH, HEIGHT), 0)
    for cell, code in sorted(cells.items()):
        ch = chr(code)
        glyph = render_glyph(font, ch, blank=unicodedata.category(ch) == "Zs")
        if glyph.tobytes() == notdef:
            raise SystemExit(f"make_kanji_sheet: U+{code:04X} draws the missing-glyph box")
        sheet.paste(glyph, (cell % GRID * CELL, cell // GRID * CELL))
    return sheet


def bmp_bytes(sheet):
    """1-bit palettised BMP: BITMAPINFOHEADER, 2 colours, bottom-up rows,
    the leftmost pixel in each byte's high bit."""
    w, h = sheet.size
    stride = (w + 31) // 32 * 4
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])  # BGRX: black, white
    offset = 14 + 40 + len(palette)
    data = sheet.tobytes()
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if data[y * w + x]:
                row[x >> 3] |= 0x80 >> (x & 7)
        pixels += row
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    ppm = 2835  # 72 dpi
    info_header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 1, 0, len(pixels),
                              ppm, ppm, 2, 2)
    return file_header + info_header + palette + bytes(pixels)


def two_level(lookup):
    """The smallest two-level table: (block bits, block of each code >> bits,
    the blocks' cells).  Block 0 holds no cell, and every empty range of
    code points shares it."""
    best = None
    for bits in range(4, 10):
        size = 1 << bits
        blocks, index, top = [], {}, []
        empty = (NO_CELL,) * size
        index[empty] = 0
        blocks.append(empty)
        for first in range(0, 0x10000, size):
            block = tuple(lookup.get(c, NO_CELL) for c in range(first, first + size))
            if block not in index:
                index[block] = len(blocks)
                blocks.append(block)
            top.append(index[block])
        wide = len(blocks) > 256
        total = len(top) * (2 if wide else 1) + len(blocks) * size * 2
        if best is None or total < best[0]:
            best = (total, bits, top, blocks)
    return best[1:]


def table_text(lookup, font_name):
    bits, top, blocks = two_level(lookup)
    size = 1 << bits
    index_type = "std::uint8_t" if len(blocks) <= 256 else "std::uint16_t"
    starts = {}  # a block's first code point, for its comment
    for i, b in enumerate(top):
        starts.setdefault(b, i * size)
    out = [
        f"// Generated by tools/make_kanji_sheet.py from {font_name}; do not edit.",
        "// The full-width sheet's cell of every code point below U+10000, in two",
        "// levels: the block of code >> jfont_kanji_block_bits, then the entry",
        "// of the low bits in it; jfont_kanji_no_cell where the sheet has none.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstdint>",
        "",
        f"inline constexpr int jfont_kanji_block_bits = {bits};",
        f"inline constexpr std::uint16_t jfont_kanji_no_cell = {NO_CELL};",
        f"inline constexpr int jfont_kanji_characters = {len(lookup)}; // variants included",
        "",
        f"inline constexpr std::array<{index_type}, {len(top)}> jfont_kanji_blocks = {{",
    ]
    for i in range(0, len(top), 32):
        out.append("    " + ", ".join(str(b) for b in top[i:i + 32]) + ",")
    out += ["};", "",
            f"inline constexpr std::array<std::uint16_t, {len(blocks) * size}> "
            "jfont_kanji_cells = {"]
    for i, block in enumerate(blocks):
        label = "no cell" if i == 0 else f"U+{starts[i]:04X}"
        out.append(f"    // {i}: {label}")
        for j in range(0, size, 16):
            out.append("    " + ", ".join(str(v) for v in block[j:j + 16]) + ",")
    out += ["};", ""]
    return "\n".join(out)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--font", help="path to misaki_gothic_2nd.ttf "
                    "(default: found via dpkg -L fonts-misaki)")
    ap.add_argument("--out", default=os.path.join(REPO, "data", "jfont02.bmp"),
                    help="BMP to write (default: data/jfont02.bmp)")
    ap.add_argument("--table", default=os.path.join(REPO, "src", "jfont", "kanji_table.h"),
                    help="lookup table to write (default: src/jfont/font/kanji_table.h)")
    ap.add_argument("--preview", help="also write an enlarged PNG of the sheet")
    args = ap.parse_args(argv)

    font_path = args.font or make_sheet.find_font()
    if not os.path.isfile(font_path):
        raise SystemExit(f"make_kanji_sheet: font not found: {font_path}")

    cells, lookup = layout(TTFont(font_path).getBestCmap())
    sheet = build_sheet(font_path, cells)
    write_atomically(args.out, bmp_bytes(sheet))
    write_atomically(args.table, table_text(lookup, os.path.basename(font_path))
                     .encode("ascii"))
    if args.preview:
        write_atomically(args.preview,
                         make_sheet.png_bytes(make_sheet.preview_image(sheet, scale=2)
                                              .quantize(colors=3)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
