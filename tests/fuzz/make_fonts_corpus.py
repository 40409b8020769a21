#!/usr/bin/python3
"""Writes the font readers' fuzzer's seeds: tiny BDF and PCF fonts of a few
glyphs, the PCFs in several layouts (byte and bit order, row padding, scan
unit, compressed metrics), in several charsets, and each gzip-compressed
too. Written field by field, so that each file is what its case says;
scripts/fuzz runs it into the build folder, so no font is kept in the tree.

    tests/fuzz/make_fonts_corpus.py OUT_DIR
"""
import gzip
import os
import struct
import sys

# Glyphs: (code, left, width, ascent, descent, advance, rows as bit strings)
GLYPHS = [
    (0x41, 0, 5, 4, 1, 6, ["00100", "01010", "11111", "10001", "10001"]),
    (0x42, 1, 4, 3, 0, 6, ["1110", "1001", "1110"]),
    (0x20, 0, 0, 0, 0, 6, []),
    (0x7E, 0, 9, 2, 0, 10, ["011000001", "100111110"]),
]
JIS_CODES = [0x2121, 0x2122, 0x2421, 0x2422]


def row_bytes(bits, width_bytes):
    value = int(bits, 2) << (8 * width_bytes - len(bits)) if bits else 0
    return value.to_bytes(width_bytes, "big")


def bdf(registry, encoding, codes):
    lines = [
        "STARTFONT 2.1",
        "FONT -seed-tiny-medium-r-normal--5-50-75-75-c-60-%s-%s" % (registry, encoding),
        "SIZE 5 75 75",
        "FONTBOUNDINGBOX 9 5 0 -1",
        "STARTPROPERTIES 5",
        "FONT_ASCENT 4",
        "FONT_DESCENT 1",
        "PIXEL_SIZE 5",
        'CHARSET_REGISTRY "%s"' % registry,
        'CHARSET_ENCODING "%s"' % encoding,
        "ENDPROPERTIES",
        "CHARS %d" % len(GLYPHS),
    ]
    for (code, left, width, ascent, descent, advance, rows), own in zip(GLYPHS, codes):
        lines += [
            "STARTCHAR g%04X" % own,
            "ENCODING %d" % own,
            "SWIDTH 1000 0",
            "DWIDTH %d 0" % advance,
            "BBX %d %d %d %d" % (width, ascent + descent, left, -descent),
            "BITMAP",
        ]
        lines += [row_bytes(r, (width + 7) // 8).hex().upper() for r in rows]
        lines.append("ENDCHAR")
    lines.append("ENDFONT")
    return ("\n".join(lines) + "\n").encode("ascii")


def reverse_bits(b):
    return int("{:08b}".format(b)[::-1], 2)


def pcf(registry, encoding, codes, big=False, bits_msb=True, pad=0, unit=0, compressed=False):
    """A PCF: pad and unit are the format's indices (1 << i bytes)."""
    order = ">" if big else "<"
    low = (4 if big else 0) | (8 if bits_msb else 0)

    def fmt(layout, extra=0):
        return layout | low | extra

    def table(layout, body, extra=0):
        word = fmt(layout, extra)
        return word, struct.pack("<I", word) + body

    # Properties: names and values of 9 bytes, padded, then the strings.
    strings = b""
    props = []
    for name, value in [("FONT_ASCENT", 4), ("FONT_DESCENT", 1), ("PIXEL_SIZE", 5),
                        ("CHARSET_REGISTRY", registry), ("CHARSET_ENCODING", encoding)]:
        name_at = len(strings)
        strings += name.encode() + b"\0"
        if isinstance(value, str):
            props.append(struct.pack(order + "iBi", name_at, 1, len(strings)))
            strings += value.encode() + b"\0"
        else:
            props.append(struct.pack(order + "iBi", name_at, 0, value))
    body = struct.pack(order + "i", len(props)) + b"".join(props)
    body += b"\0" * (-len(props) % 4) + struct.pack(order + "i", len(strings)) + strings
    tables = [(1, table(0, body))]

    # Accelerators: flags, ascent, descent, overlap, least and largest metrics.
    metric = struct.pack(order + "6h", 0, 9, 10, 4, 1, 0)
    body = bytes(8) + struct.pack(order + "3i", 4, 1, 0) + metric + metric
    tables.append((2, table(0, body)))

    if compressed:
        body = struct.pack(order + "h", len(GLYPHS))
        for _, left, width, ascent, descent, advance, _ in GLYPHS:
            body += bytes(v + 0x80 for v in (left, left + width, advance, ascent, descent))
        tables.append((4, table(0x100, body)))
    else:
        body = struct.pack(order + "i", len(GLYPHS))
        for _, left, width, ascent, descent, advance, _ in GLYPHS:
            body += struct.pack(order + "6h", left, left + width, advance, ascent, descent, 0)
        tables.append((4, table(0, body)))

    # Bitmaps: rows padded to 1 << pad bytes, read in units of 1 << unit.
    pad_bytes, unit_bytes = 1 << pad, 1 << unit
    offsets, data = [], b""
    for _, _, width, _, _, _, rows in GLYPHS:
        offsets.append(len(data))
        stride = -(-((width + 7) // 8) // pad_bytes) * pad_bytes
        for r in rows:
            line = bytearray(row_bytes(r, (width + 7) // 8).ljust(stride, b"\0"))
            if not bits_msb:
                line = bytearray(reverse_bits(b) for b in line)
            if unit_bytes > 1 and big != bits_msb:
                line = bytearray(b"".join(bytes(line[i:i + unit_bytes])[::-1]
                                          for i in range(0, len(line), unit_bytes)))
            data += bytes(line)
    sizes = [len(data)] * 4  # only the table's own padding is read
    body = struct.pack(order + "i", len(GLYPHS)) + struct.pack(order + "%di" % len(offsets), *offsets)
    body += struct.pack(order + "4i", *sizes) + data
    tables.append((8, table(0, body, pad | unit << 4)))

    # Encodings: a block of first and second bytes, a glyph for each code.
    highs, lows = [c >> 8 for c in codes], [c & 0xFF for c in codes]
    lo_min, lo_max, hi_min, hi_max = min(lows), max(lows), min(highs), max(highs)
    glyph_of = {c: i for i, c in enumerate(codes)}
    body = struct.pack(order + "5h", lo_min, lo_max, hi_min, hi_max, 0)
    for hi in range(hi_min, hi_max + 1):
        for lo in range(lo_min, lo_max + 1):
            body += struct.pack(order + "H", glyph_of.get(hi << 8 | lo, 0xFFFF))
    tables.append((32, table(0, body)))

    # The table of contents, least significant byte first, then the tables.
    out = b"\1fcp" + struct.pack("<I", len(tables))
    offset = 8 + 16 * len(tables)
    entries, blobs = b"", b""
    for kind, (word, blob) in tables:
        entries += struct.pack("<4I", kind, word, len(blob), offset)
        blob += b"\0" * (-len(blob) % 4)
        blobs += blob
        offset += len(blob)
    return out + entries + blobs


def main():
    (out_dir,) = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    unicode_codes = [g[0] for g in GLYPHS]
    seeds = {
        "latin.bdf": bdf("ISO10646", "1", unicode_codes),
        "jis.bdf": bdf("JISX0208.1983", "0", JIS_CODES),
        "kana.bdf": bdf("JISX0201.1976", "0", [0xB1, 0xB2, 0x5C, 0x7E]),
        "latin.pcf": pcf("ISO10646", "1", unicode_codes),
        "latin-msb-pad4-unit4.pcf": pcf("ISO8859", "1", unicode_codes, big=True, pad=2, unit=2),
        "latin-lsb-bits-pad2-unit2.pcf": pcf("ISO10646", "1", unicode_codes, bits_msb=False, pad=1, unit=1),
        "latin-compressed.pcf": pcf("ISO10646", "1", unicode_codes, compressed=True, pad=3),
        "jis.pcf": pcf("JISX0213.2004", "1", JIS_CODES, big=True, bits_msb=False, pad=1, unit=1),
    }
    for name in list(seeds):
        seeds[name + ".gz"] = gzip.compress(seeds[name], mtime=0)
    for name, data in seeds.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
