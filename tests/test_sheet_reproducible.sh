#!/bin/bash
# Regenerate the glyph sheets and the full-width sheet's lookup table and
# check that they match the committed ones byte for byte, so that
# data/jfont01.bmp, data/jfont02.bmp and src/jfont/font/kanji_table.h never drift
# from tools/make_sheet.py and tools/make_kanji_sheet.py. Each tool runs
# twice: its output must not change from run to run either.
# Exit 0 on match, 1 on mismatch or tool failure, 77 (skip) when the font,
# Pillow or fontTools is not available here.

set -u

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
py=/usr/bin/python3

if [ ! -x "$py" ] || ! "$py" -c 'import PIL.ImageFont, fontTools.ttLib' 2>/dev/null; then
    echo "skip: $py with Pillow and fontTools not available"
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

status=0
# same NAME COMMITTED FRESH...: every fresh file equals the committed one.
same() {
    local name=$1 committed=$2 fresh
    shift 2
    for fresh in "$@"; do
        if ! cmp "$fresh" "$committed"; then
            echo "FAIL: $name differs from a fresh run of its tool"
            status=1
            return
        fi
    done
    echo "ok: $name matches fresh runs"
}

for run in 1 2; do
    if ! "$py" "$root/tools/make_sheet.py" --font "$font" --out "$tmp/jfont01.$run.bmp" ||
       ! "$py" "$root/tools/make_kanji_sheet.py" --font "$font" \
           --out "$tmp/jfont02.$run.bmp" --table "$tmp/kanji_table.$run.h"; then
        echo "FAIL: a sheet tool failed"
        exit 1
    fi
done
same data/jfont01.bmp "$root/data/jfont01.bmp" "$tmp"/jfont01.{1,2}.bmp
same data/jfont02.bmp "$root/data/jfont02.bmp" "$tmp"/jfont02.{1,2}.bmp
same src/jfont/font/kanji_table.h "$root/src/jfont/font/kanji_table.h" "$tmp"/kanji_table.{1,2}.h
exit $status
