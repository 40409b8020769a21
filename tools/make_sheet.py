#!/usr/bin/python3
"""Render the jfont glyph sheet (data/jfont01.bmp) from Misaki Gothic 2nd.

Usage:
    tools/make_sheet.py [--font PATH] [--out data/jfont01.bmp]
                        [--preview docs/glyphs.png]

Sheet: 320x48 pixels, 8x8 cells, 40 cells a row.  Bytes 0x20-0x7F fill
rows 0-2 and bytes 0xA0-0xFF fill rows 3-5, each range in code order.
The file is an 8-bit palettised, uncompressed, bottom-up BMP with a
two-entry palette: index 0 black (the transparent key), index 1 white.

The output is byte-for-byte reproducible: the BMP is written here field
by field rather than through an image library's encoder, so nothing in
it depends on the library version, the clock or the host.
"""

import argparse
import os
import struct
import subprocess
import sys
import unicodedata

from PIL import Image, ImageDraw, ImageFont

CELL = 8
COLS = 40
ROWS = 6
WIDTH = COLS * CELL  # 320
HEIGHT = ROWS * CELL  # 48

FONT_PACKAGE = "fonts-misaki"
FONT_FILE = "misaki_gothic_2nd.ttf"
FONT_FALLBACK = "/usr/share/fonts/truetype/misaki/" + FONT_FILE

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Half-width dakuten/handakuten decompose under NFKC to combining marks,
# which render as nothing useful on their own; use the spacing forms.
KANA_OVERRIDES = {0xDE: "\u309b", 0xDF: "\u309c"}

# Codes with no character of their own.  They get a hollow 7x7 box so a
# stray byte is visible on screen.  The font's own missing-glyph box is
# half-width (4x6), which looks like a letter at this size.
PLACEHOLDER_CODES = [0x7F, 0xA0] + list(range(0xE0, 0x100))


def find_font():
    """Locate the font through the package database, else the usual path."""
    try:
        listing = subprocess.run(
            ["dpkg", "-L", FONT_PACKAGE],
            capture_output=True, text=True, check=False,
        ).stdout
    except OSError:
        listing = ""
    for line in listing.splitlines():
        if os.path.basename(line) == FONT_FILE and os.path.isfile(line):
            return line
    return FONT_FALLBACK


def char_for(code):
    """The character drawn for byte `code`, or None for blank/placeholder."""
    if code == 0x20 or code in PLACEHOLDER_CODES:
        return None
    if 0x21 <= code <= 0x7E:
        # The half-width forms are only 4 px wide; the full-width block
        # FF01-FF5E fills the 8 px cell.  FF3C is a real backslash and
        # FF5E a wave-like tilde in this font, so no substitutes needed.
        return chr(code + 0xFEE0)
    if 0xA1 <= code <= 0xDF:
        if code in KANA_OVERRIDES:
            return KANA_OVERRIDES[code]
        half = chr(0xFF61 + code - 0xA1)
        full = unicodedata.normalize("NFKC", half)
        if len(full) != 1 or unicodedata.combining(full):
            raise SystemExit(
                f"make_sheet: 0x{code:02X}: NFKC of U+{ord(half):04X} "
                f"is not a single spacing character")
        return full
    raise ValueError(f"byte 0x{code:02X} has no cell")


def cell_origin(code):
    if 0x20 <= code <= 0x7F:
        i, row0 = code - 0x20, 0
    elif 0xA0 <= code <= 0xFF:
        i, row0 = code - 0xA0, 3
    else:
        raise ValueError(f"byte 0x{code:02X} has no cell")
    return (i % COLS) * CELL, (row0 + i // COLS) * CELL


def render_glyph(font, ch, blank=False):
    """Render `ch` at 8 px and return its 8x8 cell as a 0/255 L image.

    Drawn on a wider canvas so ink spilling past the cell is caught rather
    than silently clipped.  Only a `blank` character (a space) may render
    empty.
    """
    pad = CELL
    canvas = Image.new("L", (CELL + 2 * pad, CELL + 2 * pad), 0)
    draw = ImageDraw.Draw(canvas)
    # Default (anti-aliased) mode on purpose: if the font ever stops
    # hitting the pixel grid exactly, grey pixels show it and we stop.
    draw.text((pad, pad), ch, font=font, fill=255, anchor="la")
    name = f"U+{ord(ch):04X} ({unicodedata.name(ch, '?')})"
    grey = set(canvas.getdata()) - {0, 255}
    if grey:
        raise SystemExit(f"make_sheet: {name} has grey pixels {sorted(grey)}; "
                         f"the font is not rendering as a clean bitmap")
    box = canvas.getbbox()
    if box is None:
        if blank:
            return canvas.crop((pad, pad, pad + CELL, pad + CELL))
        raise SystemExit(f"make_sheet: {name} renders empty")
    if box[0] < pad or box[1] < pad or box[2] > pad + CELL or box[3] > pad + CELL:
        raise SystemExit(f"make_sheet: {name} has ink outside its cell "
                         f"(bbox {tuple(v - pad for v in box)})")
    return canvas.crop((pad, pad, pad + CELL, pad + CELL))


def placeholder_glyph():
    cell = Image.new("L", (CELL, CELL), 0)
    ImageDraw.Draw(cell).rectangle((0, 0, 6, 6), outline=255)
    return cell


def build_sheet(font_path):
    font = ImageFont.truetype(font_path, CELL,
                              layout_engine=ImageFont.Layout.BASIC)
    # A codepoint no font maps, to recognise the missing-glyph box.
    notdef = render_glyph(font, "\uffff").tobytes()
    sheet = Image.new("L", (WIDTH, HEIGHT), 0)
    box = placeholder_glyph()
    for code in list(range(0x20, 0x80)) + list(range(0xA0, 0x100)):
        origin = cell_origin(code)
        if code in PLACEHOLDER_CODES:
            sheet.paste(box, origin)
            continue
        ch = char_for(code)
        if ch is None:
            continue
        glyph = render_glyph(font, ch)
        if glyph.tobytes() == notdef:
            raise SystemExit(f"make_sheet: the font has no glyph for "
                             f"U+{ord(ch):04X} (byte 0x{code:02X})")
        sheet.paste(glyph, origin)
    return sheet


def bmp_bytes(sheet):
    """8-bit palettised BMP: BITMAPINFOHEADER, 2 colours, bottom-up rows."""
    w, h = sheet.size
    stride = (w + 3) & ~3
    palette = bytes([0, 0, 0, 0,  255, 255, 255, 0])  # BGRX: black, white
    offset = 14 + 40 + len(palette)
    pixels = bytearray()
    data = sheet.tobytes()
    for y in range(h - 1, -1, -1):
        row = data[y * w:(y + 1) * w]
        pixels += bytes(1 if v else 0 for v in row)
        pixels += b"\0" * (stride - w)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0,
                              offset)
    ppm = 2835  # 72 dpi
    info_header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(pixels),
                              ppm, ppm, 2, 2)
    return file_header + info_header + palette + bytes(pixels)


def preview_image(sheet, scale=4):
    """The sheet enlarged, white on navy, with a 1 px grid between cells."""
    step = CELL * scale + 1
    cols, rows = sheet.width // CELL, sheet.height // CELL
    navy, grid, white = (0, 0, 128), (40, 40, 168), (255, 255, 255)
    out = Image.new("RGB", (cols * step + 1, rows * step + 1), grid)
    draw = ImageDraw.Draw(out)
    for row in range(rows):
        for col in range(cols):
            x0, y0 = col * step + 1, row * step + 1
            draw.rectangle((x0, y0, x0 + CELL * scale - 1,
                            y0 + CELL * scale - 1), fill=navy)
            for y in range(CELL):
                for x in range(CELL):
                    if sheet.getpixel((col * CELL + x, row * CELL + y)):
                        px, py = x0 + x * scale, y0 + y * scale
                        draw.rectangle((px, py, px + scale - 1,
                                        py + scale - 1), fill=white)
    return out


def png_bytes(image):
    """The image as PNG; no metadata chunks are added, so it is stable run
    to run."""
    import io
    buf = io.BytesIO()
    image.save(buf, "PNG", optimize=False)
    return buf.getvalue()


def write_atomically(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--font", help="path to misaki_gothic_2nd.ttf "
                    "(default: found via dpkg -L fonts-misaki)")
    ap.add_argument("--out", default=os.path.join(REPO, "data", "jfont01.bmp"),
                    help="BMP to write (default: data/jfont01.bmp)")
    ap.add_argument("--preview", help="also write an enlarged PNG preview")
    args = ap.parse_args(argv)

    font_path = args.font or find_font()
    if not os.path.isfile(font_path):
        raise SystemExit(f"make_sheet: font not found: {font_path}")

    sheet = build_sheet(font_path)
    write_atomically(args.out, bmp_bytes(sheet))
    if args.preview:
        write_atomically(args.preview, png_bytes(preview_image(sheet)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
