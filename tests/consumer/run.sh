#!/usr/bin/env bash
# Usage: run.sh KIND PREFIX PROGRAM
# Runs a consumer PROGRAM after checking that it uses the KIND of jfont that
# it was built against: the shared library installed in PREFIX (KIND
# shared), or none at all because the static one is inside it (KIND static).
set -euo pipefail
kind=$1 prefix=$2 program=$3
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(libjfont[^]]*\)\]/\1/p')
case $kind in
shared)
  [ "$needed" = libjfont.so.1 ] || { echo "$program needs '$needed', not libjfont.so.1" >&2; exit 1; }
  loaded=$(ldd "$program" | sed -n 's/^\s*libjfont\.so\.1 => //p')
  case $loaded in
  "$prefix"/*) ;;
  *) echo "$program loads libjfont.so.1 from '$loaded', not from $prefix" >&2; exit 1 ;;
  esac ;;
static)
  [ -z "$needed" ] || { echo "$program needs $needed, but jfont is static" >&2; exit 1; } ;;
*) echo "run.sh: kind $kind is neither shared nor static" >&2; exit 2 ;;
esac
"$program"
