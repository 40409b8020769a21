#!/bin/bash
# Regenerate the glyph sheet and check it matches the committed one byte
# for byte, so data/jfont01.bmp never drifts from tools/make_sheet.py.
# Exit 0 on match, 1 on mismatch or tool failure, 77 (skip) when the font
# or Pillow is not available here.

set -u

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
py=/usr/bin/python3

if [ ! -x "$py" ] || ! "$py" -c 'import PIL.ImageFont' 2>/dev/null; then
    echo "skip: $py with Pillow not available"
    exit 77
fi

font=""
if command -v dpkg >/dev/null 2>&1; then
    font=$(dpkg -L fonts-misaki 2>/dev/null | grep '/misaki_gothic_2nd\.ttf$' | head -n 1)
fi
[ -n "$font" ] || font=/usr/share/fonts/truetype/misaki/misaki_gothic_2nd.ttf
if [ ! -f "$font" ]; then
    echo "skip: misaki_gothic_2nd.ttf not installed (fonts-misaki)"
    exit 77
fi

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT

if ! "$py" "$root/tools/make_sheet.py" --font "$font" --out "$tmp/jfont01.bmp"; then
    echo "FAIL: make_sheet.py failed"
    exit 1
fi

if cmp "$tmp/jfont01.bmp" "$root/data/jfont01.bmp"; then
    echo "ok: data/jfont01.bmp matches a fresh render"
    exit 0
fi
echo "FAIL: data/jfont01.bmp differs from tools/make_sheet.py output"
exit 1
