#!/usr/bin/env bash
# Usage: pkgconfig.sh CC PREFIX LIBDIR SOURCE OUT [CFLAGS...]
# Builds the consumer program with the C compiler CC the way a Makefile
# would, from nothing but what pkg-config reports for the jfont installed
# in PREFIX, then runs it.
set -euo pipefail
cc=$1 prefix=$2 libdir=$3 source=$4 out=$5
shift 5
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
sheet=$(pkg-config --variable=sheet jfont)
kanji_sheet=$(pkg-config --variable=kanji_sheet jfont)
for file in "$sheet" "$kanji_sheet"; do
  [ -f "$file" ] || { echo "pkg-config's sheet '$file' is no file" >&2; exit 1; }
done
mkdir -p "$(dirname "$out")"
# shellcheck disable=SC2046 # pkg-config's output is meant to be split
"$cc" -std=c99 -Wall -Wextra -Wpedantic -Werror "$@" \
  -DJFONT_CONSUMER_SHEET="\"$sheet\"" -DJFONT_CONSUMER_KANJI_SHEET="\"$kanji_sheet\"" \
  $(pkg-config --cflags jfont) \
  "$source" -o "$out" $(pkg-config --libs jfont)
"$out"
