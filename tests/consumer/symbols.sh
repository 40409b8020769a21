#!/usr/bin/env bash
# Usage: symbols.sh KIND PACKAGE LIBRARY HEADER C_COMPILER
# Checks the names that the installed LIBRARY of the jfont PACKAGE (jfont,
# jfont-sdl2 or jfont-sdl3) shows the programs that link it. Shared: the
# dynamic symbols it defines are exactly the functions that HEADER declares
# for its SDL (as the package's pkg-config file beside it sets it up), and
# its SONAME is libPACKAGE.so.1.
# Static: every global symbol it defines strongly is jfont's own, sdl_jfont_
# or jfont_ (as a C name, or as the first name of a C++ one), so that none
# can clash with a name of the program's.
set -euo pipefail
kind=$1 package=$2 library=$3 header=$4 cc=$5

case $kind in
shared)
  # What the header declares as a program sees it: through the preprocessor,
  # with the package's flags and its SDL's headers, so that the renderer's
  # declarations count for SDL2 and SDL3 only.
  # (lib/pkgconfig beside a shared object, ../lib/pkgconfig beside a DLL in bin/)
  here=$(dirname "$library")
  flags=$(PKG_CONFIG_PATH=$here/pkgconfig:$here/../lib/pkgconfig:${PKG_CONFIG_PATH:-} \
    pkg-config --cflags "$package")
  # shellcheck disable=SC2086 # pkg-config's output is meant to be split
  # Its functions: the names that a parameter list follows (its types,
  # sdl_jfont_font and the like, are no symbols).
  declared=$("$cc" -E -P -x c $flags "$header" |
    grep -o '\bsdl_jfont_[A-Za-z0-9_]* *(' | tr -d ' (' | sort -u)
  # NOTE: the linker defines the ends of the data (_edata, _end,
  # __bss_start) in every library, and lists them among its symbols when a
  # library it links, as SDL2 does, lists its own.
  if [[ $library == *.dll ]]; then
    # A DLL's export table, as objdump prints it: its names, and the DLL's own.
    table=$("${JFONT_OBJDUMP:-objdump}" -p "$library")
    exported=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
      on && NF == 0 { exit } on { print $NF }' <<<"$table" | sort)
  else
    exported=$(nm -D --defined-only "$library" | awk '{ print $NF }' |
      grep -vxE '_edata|_end|__bss_start' | sort)
  fi
  [ -n "$declared" ] || { echo "no declarations in $header" >&2; exit 1; }
  if [ "$exported" != "$declared" ]; then
    echo "$library exports what the header does not declare (>) or misses what it does (<):" >&2
    diff <(echo "$declared") <(echo "$exported") >&2 || true
    exit 1
  fi
  if [[ $library == *.dll ]]; then
    soname=$(awk '$1 == "Name" && $2 ~ /^[0-9a-f]+$/ { print $3; exit }' <<<"$table")
    [ "$soname" = "lib$package.dll" ] || { echo "$library calls itself '$soname'" >&2; exit 1; }
  else
    soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [ "$soname" = "lib$package.so.1" ] || { echo "$library has SONAME '$soname'" >&2; exit 1; }
  fi
  echo "$library exports the $(echo "$exported" | wc -l) functions of $(basename "$header"), as $soname" ;;
static)
  # NOTE: weak symbols (W, V) may stay: an unoptimised build keeps the C++
  # standard library's inline templates that it uses as weak COMDAT copies,
  # which the linker merges with the program's own copies of the same.
  # NOTE: PE objects (Windows) keep those copies in COMDAT sections instead,
  # and nm shows them as T: there the standard library's own names may stay
  # (with the printf functions that mingw's stdio.h defines inline in C++),
  # and, for jfont's names, .refptr.NAME (mingw's pointer to a variable) and
  # the names inside its functions (_ZZ...).
  std='^$'
  case $("${JFONT_OBJDUMP:-objdump}" -f "$library" | awk '/file format/ { print $NF; exit }') in
  pe-*) std='^_ZN?K?St|^_ZN?K?9__gnu_cxx|^_Z[0-9]+v?s?n?printf' ;;
  esac
  foreign=$("${JFONT_NM:-nm}" -g --defined-only "$library" | awk -v std="$std" '
    NF == 3 && $2 !~ /^[WVwv]$/ && $3 !~ /^(\.refptr\.)?(_Z(Z|N[KVr]*)?[0-9]+)?(sdl_)?jfont_/ && $3 !~ std { print }')
  if [ -n "$foreign" ]; then
    echo "$library defines global symbols outside jfont's names:" >&2
    echo "$foreign" >&2
    exit 1
  fi
  echo "$library defines no strong global symbol outside sdl_jfont_ and jfont_" ;;
*) echo "symbols.sh: kind $kind is neither shared nor static" >&2; exit 2 ;;
esac
