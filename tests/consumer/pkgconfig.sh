#!/usr/bin/env bash
# Usage: pkgconfig.sh KIND PACKAGE PREFIX LIBDIR COMPILER STD SOURCE OUT [FLAGS...]
# Builds the consumer program with COMPILER in language standard STD the way
# a Makefile would, from nothing but what pkg-config reports for the jfont
# PACKAGE (jfont, jfont-sdl2 or jfont-sdl3) installed in PREFIX, then runs it
# (run.sh).
# First checks that the paths that pkg-config reports are the plain absolute
# paths of the install.
set -euo pipefail
kind=$1 package=$2 prefix=$3 libdir=$4 compiler=$5 std=$6 source=$7 out=$8
shift 8
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig

prefix=$(realpath "$prefix")
headers=$prefix/include
[ "$package" = jfont ] || headers=$headers/$package
declare -A want=([prefix]=$prefix [libdir]=$prefix/$libdir [includedir]=$prefix/include
                 [sheet]=$prefix/share/jfont/jfont01.bmp
                 [kanji_sheet]=$prefix/share/jfont/jfont02.bmp)
for variable in prefix libdir includedir sheet kanji_sheet; do
  value=$(pkg-config --variable="$variable" "$package")
  if [ "$value" != "${want[$variable]}" ]; then
    echo "pkg-config's $variable is '$value', not ${want[$variable]}" >&2
    exit 1
  fi
done
for file in "${want[sheet]}" "${want[kanji_sheet]}" "$headers/jfont.h"; do
  [ -f "$file" ] || { echo "$file, which $package.pc names, is no file" >&2; exit 1; }
done
flags="$(pkg-config --cflags --libs "$package")"
if [[ " $flags " != *" -I$headers "* || $flags != *"-L$prefix/$libdir"* ||
      " $flags " != *" -l$package "* ]]; then
  echo "pkg-config's flags '$flags' miss the install's folders or library" >&2
  exit 1
fi

mkdir -p "$(dirname "$out")"
# shellcheck disable=SC2046 # pkg-config's output is meant to be split
"$compiler" -std="$std" -Wall -Wextra -Wpedantic -Werror "$@" \
  -DJFONT_CONSUMER_SHEET="\"${want[sheet]}\"" \
  -DJFONT_CONSUMER_KANJI_SHEET="\"${want[kanji_sheet]}\"" $(pkg-config --cflags "$package") \
  "$source" -o "$out" $(pkg-config --libs "$package")
exec bash "$(dirname "$0")/run.sh" "$kind" "$package" "$prefix" "$out"
