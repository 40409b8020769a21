#!/usr/bin/python3
"""Writes the loader fuzzer's seed corpus: small BMP files of every layout
that SDL's loader reads, and some cut short. Written field by field, so
that each file is exactly what its case says. Run once; the files are kept
in the tree.

    tests/fuzz/make_load_corpus.py tests/fuzz/corpus-load
"""
import os
import struct
import sys

BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS = 0, 1, 2, 3
BLACK, WHITE, ORANGE, NAVY = (0, 0, 0), (255, 255, 255), (255, 64, 0), (0, 0, 128)


def glyph_bit(x, y):
    """A pattern that sets each 8 x 8 cell apart, with a blank border."""
    cx, cy, px, py = x // 8, y // 8, x % 8, y % 8
    if px in (0, 7) or py in (0, 7):
        return 0
    return ((cx * 5 + cy * 3) >> (px + py) % 4 ^ px * py) & 1


def index_rows(width, height, colours):
    """Palette indices: ink in colour 1 (or a mix, given more colours), the
    background at the index of black."""
    background = colours.index(BLACK) if BLACK in colours else 0
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if glyph_bit(x, y):
                row.append(1 + (x + y) % max(1, len(colours) - 1) if len(colours) > 1 else 0)
            else:
                row.append(background)
        rows.append(row)
    return rows


def pack_indices(row, bits):
    out, acc, n = bytearray(), 0, 0
    for v in row:
        acc = acc << bits | v
        n += bits
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def rgb_rows(width, height, bits, masks=None):
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            r, g, b = ORANGE if glyph_bit(x, y) else BLACK
            if (x + y) % 5 == 0 and glyph_bit(x, y):
                r, g, b = WHITE
            if bits == 24:
                row += bytes([b, g, r])
            elif bits == 32:
                row += struct.pack("<I", (0xFF000000 if masks and masks[3] else 0) |
                                   r << 16 | g << 8 | b)
            elif masks == (0xF800, 0x07E0, 0x001F, 0):
                row += struct.pack("<H", (r >> 3) << 11 | (g >> 2) << 5 | b >> 3)
            else:  # 5-5-5
                row += struct.pack("<H", (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)
        rows.append(bytes(row))
    return rows


def bmp(width, height, bits, header=40, compression=BI_RGB, colours=None, used=0,
        masks=None, pixels=None, top_down=False):
    """A whole BMP file. pixels, when given, is the data as stored."""
    core = header == 12
    if pixels is None:
        if bits <= 8:
            rows = [pack_indices(r, bits) for r in index_rows(width, height, colours)]
        else:
            rows = rgb_rows(width, height, bits, masks)
        rows = [pad(r) for r in rows]
        pixels = b"".join(rows if top_down else reversed(rows))
    stored_height = -height if top_down else height
    if core:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, stored_height, 1, bits,
                           compression, len(pixels), 2835, 2835, used, 0)
    extra = b""
    if masks and header >= 108:
        info += struct.pack("<4I", *masks)
    elif masks:
        extra = struct.pack("<3I", *masks[:3])
    info = info.ljust(header, b"\0")
    palette = b""
    for c in colours or []:
        palette += bytes([c[2], c[1], c[0]]) + (b"" if core else b"\0")
    offset = 14 + len(info) + len(extra) + len(palette)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return head + info + extra + palette + pixels


def rle8():
    """48 x 16 in runs, literals (odd and even), a delta, ends of lines."""
    data = bytearray()
    for y in range(16):
        if y == 5:
            data += b"\x00\x02\x03\x02"  # 3 right, 2 down
            continue
        data += bytes([12, 1, 0, 5, 2, 0, 2, 1, 2, 0, 4, 1, 1, 2, 2, 3])
        data += b"\x00\x00"  # end of line
    return bytes(data + b"\x00\x01")  # end of bitmap


def rle4():
    """48 x 16 in runs of two alternating colours, literals, a delta."""
    data = bytearray()
    for y in range(16):
        if y == 3:
            data += b"\x00\x02\x05\x01"
        data += bytes([10, 0x12, 0, 6, 0x34, 0x56, 0x70, 0]) + bytes([8, 0x0F])
        data += b"\x00\x00"
    return bytes(data + b"\x00\x01")


PALETTE_2 = [BLACK, WHITE]
PALETTE_4 = [BLACK, WHITE, ORANGE, NAVY]
PALETTE_16 = [BLACK, WHITE, ORANGE, NAVY] + [(i * 20, 255 - i * 20, i * 9) for i in range(12)]
PALETTE_256 = [BLACK] + [(i, 255 - i, (i * 7) % 256) for i in range(1, 256)]
RGB565 = (0xF800, 0x07E0, 0x001F, 0)
ARGB = (0xFF0000, 0xFF00, 0xFF, 0xFF000000)

CASES = {
    "1-bit": bmp(48, 16, 1, colours=PALETTE_2),
    "1-bit-black-at-1": bmp(48, 16, 1, colours=[WHITE, BLACK]),
    "1-bit-sheet-320x48": bmp(320, 48, 1, colours=PALETTE_2),
    "2-bit": bmp(48, 16, 2, colours=PALETTE_4),
    "4-bit": bmp(24, 16, 4, colours=PALETTE_16),
    "4-bit-rle4": bmp(48, 16, 4, compression=BI_RLE4, colours=PALETTE_16, pixels=rle4()),
    "8-bit": bmp(40, 16, 8, colours=PALETTE_256),
    "8-bit-3-colours-used": bmp(40, 16, 8, colours=[BLACK, WHITE, ORANGE], used=3),
    "8-bit-black-at-255": bmp(16, 16, 8, colours=[WHITE] * 255 + [BLACK]),
    "8-bit-no-black": bmp(16, 16, 8, colours=[NAVY, WHITE, ORANGE], used=3),
    "8-bit-top-down": bmp(40, 16, 8, colours=PALETTE_4, used=4, top_down=True),
    "8-bit-rle8": bmp(48, 16, 8, compression=BI_RLE8, colours=PALETTE_4, used=4,
                      pixels=rle8()),
    "16-bit-555": bmp(24, 16, 16),
    "16-bit-565-bitfields": bmp(24, 16, 16, compression=BI_BITFIELDS, masks=RGB565),
    "24-bit": bmp(24, 16, 24),
    "24-bit-top-down": bmp(24, 16, 24, top_down=True),
    "32-bit": bmp(16, 16, 32),
    "32-bit-bitfields-alpha-v4": bmp(16, 16, 32, header=108, compression=BI_BITFIELDS,
                                     masks=ARGB),
    "32-bit-v5": bmp(16, 8, 32, header=124, compression=BI_BITFIELDS, masks=ARGB),
    "os2-core-1-bit": bmp(48, 16, 1, header=12, colours=PALETTE_2),
    "os2-core-8-bit": bmp(16, 16, 8, header=12, colours=PALETTE_4 + [WHITE] * 252),
    "os2-core-24-bit": bmp(16, 8, 24, header=12),
    "os2-v2-header-8-bit": bmp(16, 8, 8, header=64, colours=PALETTE_4, used=4),
}
CASES.update({
    "cut-in-the-pixels": CASES["8-bit"][:-200],
    "cut-in-the-palette": CASES["8-bit"][:400],
    "cut-in-the-header": CASES["24-bit"][:30],
    "24-bit-one-byte-short": CASES["24-bit"][:-1],
    "rle8-without-its-end": CASES["8-bit-rle8"][:-40],
})

out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                              "corpus-load")
os.makedirs(out_dir, exist_ok=True)
for name, data in CASES.items():
    assert len(data) <= 4096, name
    with open(os.path.join(out_dir, name + ".bmp"), "wb") as f:
        f.write(data)
