#!/usr/bin/env bash
# Usage: pkgconfig.sh KIND PREFIX LIBDIR COMPILER STD SOURCE OUT [FLAGS...]
# Builds the consumer program with COMPILER in language standard STD the way
# a Makefile would, from nothing but what pkg-config reports for the jfont
# installed in PREFIX, then runs it (run.sh). First checks that the paths
# that pkg-config reports are the plain absolute paths of the install.
set -euo pipefail
kind=$1 prefix=$2 libdir=$3 compiler=$4 std=$5 source=$6 out=$7
shift 7
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig

prefix=$(realpath "$prefix")
declare -A want=([prefix]=$prefix [libdir]=$prefix/$libdir [includedir]=$prefix/include
                 [sheet]=$prefix/share/jfont/jfont01.bmp
                 [kanji_sheet]=$prefix/share/jfont/jfont02.bmp)
for variable in prefix libdir includedir sheet kanji_sheet; do
  value=$(pkg-config --variable="$variable" jfont)
  if [ "$value" != "${want[$variable]}" ]; then
    echo "pkg-config's $variable is '$value', not ${want[$variable]}" >&2
    exit 1
  fi
done
for file in "${want[sheet]}" "${want[kanji_sheet]}"; do
  [ -f "$file" ] || { echo "pkg-config's sheet $file is no file" >&2; exit 1; }
done
flags="$(pkg-config --cflags --libs jfont)"
if [[ $flags != *"-I$prefix/include"* || $flags != *"-L$prefix/$libdir"* ]]; then
  echo "pkg-config's flags '$flags' miss the install's folders" >&2
  exit 1
fi

mkdir -p "$(dirname "$out")"
# shellcheck disable=SC2046 # pkg-config's output is meant to be split
"$compiler" -std="$std" -Wall -Wextra -Wpedantic -Werror "$@" \
  -DJFONT_CONSUMER_SHEET="\"${want[sheet]}\"" \
  -DJFONT_CONSUMER_KANJI_SHEET="\"${want[kanji_sheet]}\"" $(pkg-config --cflags jfont) \
  "$source" -o "$out" $(pkg-config --libs jfont)
exec bash "$(dirname "$0")/run.sh" "$kind" "$prefix" "$out"
