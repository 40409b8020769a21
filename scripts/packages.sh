# Sourced by the other scripts: installs the Debian packages a step needs.
# As root it installs what is missing; otherwise it prints the one command
# that would, and stops.

# Packages every build needs.
JFONT_BUILD_PACKAGES="cmake g++ make pkg-config libsdl1.2-compat-dev"
# Packages the tests add: GoogleTest, SDL2's headers for the test-only
# preload library, a virtual X server and the tools that talk to it, the
# font, Pillow and fontTools that the sheets are made from, SDL_ttf that
# checks them, clang for the fuzzer, valgrind for the leak check.
JFONT_TEST_PACKAGES="googletest libsdl2-dev libsdl-ttf2.0-dev xvfb xauth x11-utils python3 python3-pil python3-xlib python3-fonttools fonts-misaki clang libclang-rt-14-dev valgrind"

# Packages the benchmarks add: Google Benchmark, the peers they are measured
# against (SDL_gfx, SDL_ttf with the font it draws), callgrind, and
# matplotlib for the pacing benchmark's picture. Installed in
# one line with the build's packages, so that the peers' SDL 1.2 comes from
# libsdl1.2-compat-dev's compatibility layer like ours.
JFONT_BENCH_PACKAGES="libbenchmark-dev libsdl-gfx1.2-dev libsdl-ttf2.0-dev fonts-misaki valgrind python3-matplotlib"

need_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}"
    apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null || return 1
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}
