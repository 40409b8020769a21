#!/usr/bin/env bash
# Usage: run.sh KIND PACKAGE PREFIX PROGRAM
# Runs a consumer PROGRAM after checking that it uses the KIND of the jfont
# PACKAGE (jfont, jfont-sdl2 or jfont-sdl3) that it was built against: the shared
# library installed in PREFIX (KIND shared), or none at all because the
# static one is inside it (KIND static).
set -euo pipefail
kind=$1 package=$2 prefix=$3 program=$4
# A Windows program (cross-compiled) runs through JFONT_EMULATOR, its DLLs
# found through the emulator's path, the install's first.
if [[ $program == *.exe ]]; then
  library=lib$package.dll
  needed=$("${JFONT_OBJDUMP:-objdump}" -p "$program" | sed -n 's/^\s*DLL Name: \(libjfont.*\)/\1/p')
  loaded=$prefix/bin/$library
  [ "$kind" != shared ] || [ -f "$loaded" ] || { echo "no $loaded" >&2; exit 1; }
  export WINEPATH="$prefix/bin;${WINEPATH:-}"
  # shellcheck disable=SC2206 # the emulator's command line, split as CMake gives it
  run=(${JFONT_EMULATOR:-})
else
  library=lib$package.so.1
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(libjfont[^]]*\)\]/\1/p')
  [ "$kind" != shared ] || loaded=$(ldd "$program" | sed -n "s/^\s*${library//./\\.} => //p")
  run=()
fi
case $kind in
shared)
  [ "$needed" = "$library" ] || { echo "$program needs '$needed', not $library" >&2; exit 1; }
  case $loaded in
  "$prefix"/*) ;;
  *) echo "$program loads $library from '$loaded', not from $prefix" >&2; exit 1 ;;
  esac ;;
static)
  [ -z "$needed" ] || { echo "$program needs $needed, but jfont is static" >&2; exit 1; } ;;
*) echo "run.sh: kind $kind is neither shared nor static" >&2; exit 2 ;;
esac
"${run[@]}" "$program"
