# shellcheck shell=bash disable=SC2034 # the lists are for the scripts that source this
# Sourced by the other scripts: names the Debian packages that each step
# needs, and installs the missing ones. As root it installs them, a line of
# progress at a time; otherwise it prints the one command that would, and
# stops. The lists are complete on a bare Debian 12 and a bare Debian 13 (a
# minimal root with recommended packages left out), which scripts/check-fresh
# proves.

# Packages every build needs: with zlib, which inflates the gzip-compressed
# fonts that Debian ships, and FreeType, which reads TrueType and OpenType
# pixel fonts. The library builds without either, and then refuses such files.
JFONT_BUILD_PACKAGES="cmake make g++ pkg-config libsdl1.2-compat-dev zlib1g-dev libfreetype-dev"
# Packages that building against SDL2 (-DJFONT_SDL=2) adds.
JFONT_SDL2_PACKAGES="libsdl2-dev"
# Packages that building against SDL3 (-DJFONT_SDL=3) adds, on a release that
# has SDL3 (jfont_release_has_sdl3).
JFONT_SDL3_PACKAGES="libsdl3-dev"
# Packages that running the demo without a display adds: a virtual X server,
# and Python with Xlib and Pillow to save what its window shows.
JFONT_HEADLESS_PACKAGES="xvfb python3 python3-xlib python3-pil"
# Packages that configuring the tests adds: GoogleTest; Python with
# fontTools, the font and SDL_ttf, against which the tests check the sheets;
# node and npm, which install and run BudouX, and the Japanese manual pages,
# on which the phrase boundaries are checked against it; Unicode's data,
# against which they check the line breaking classes.
JFONT_TEST_CONFIG_PACKAGES="libgtest-dev python3 python3-fonttools fonts-misaki libsdl-ttf2.0-dev nodejs npm manpages-ja unicode-data ca-certificates"
# Packages of Japanese pixel fonts that the tests read every glyph of, and
# draw scenes in, and the X11 font tools that rewrite them as BDF and as PCF
# of other layouts. The fonts are test data under their own licences.
JFONT_FONT_PACKAGES="xfonts-shinonome xfonts-a12k12 xfonts-kaname xfonts-jisx0213 xfonts-efont-unicode fonts-dotgothic16 fonts-misaki pcf2bdf xfonts-utils"
# Packages that drawing through SDL's OpenGL and GLES2 renderers on the
# virtual X server adds: Mesa's GL for X, its EGL and GLES2 (GLES2 renderer),
# and its software driver (llvmpipe), which Debian 12 and 13 name alike.
JFONT_GL_PACKAGES="xvfb libglx-mesa0 libegl-mesa0 libgles2 libgl1-mesa-dri"
# Packages the tests add: the above, the headless ones, Pillow that remakes
# the sheets, valgrind for the leak check, and GL on the virtual X server.
JFONT_TEST_PACKAGES="$JFONT_TEST_CONFIG_PACKAGES $JFONT_FONT_PACKAGES $JFONT_HEADLESS_PACKAGES python3-pil valgrind $JFONT_GL_PACKAGES"
# Packages the fuzzer adds: the distribution's Clang, with its libFuzzer and
# sanitizer runtimes.
JFONT_FUZZ_PACKAGES="clang libclang-rt-dev python3"
# Packages the benchmarks add: Google Benchmark, the peers they are measured
# against (SDL_gfx, SDL_ttf with the font it draws), callgrind, matplotlib
# for the pacing benchmark's picture, and GL on the virtual X server for the
# OpenGL renderer's case. Their SDL 1.2 is
# libsdl1.2-compat-dev's compatibility layer, like ours.
JFONT_BENCH_PACKAGES="libbenchmark-dev libsdl-gfx1.2-dev libsdl-ttf2.0-dev fonts-misaki xfonts-shinonome fonts-dotgothic16 valgrind python3-matplotlib $JFONT_GL_PACKAGES"
# Packages the line breaking survey adds: its texts, Japanese manual pages;
# Unicode's data that it checks them against; node and npm, which install
# and run BudouX, whose phrases it checks the breaks against. The game whose
# Japanese dialogue it also reads is downloaded, not installed.
JFONT_SURVEY_PACKAGES="manpages-ja unicode-data nodejs npm ca-certificates"
JFONT_SURVEY_GAME="wesnoth-1.16-httt"

# Succeeds if this machine's release has SDL3 (libsdl3-dev): Debian 13 and
# later do, and testing and unstable, which name no version; Debian 12 does
# not. Another release answers by whether apt can install it.
jfont_release_has_sdl3() {
  local id version
  id=$(. /etc/os-release && echo "${ID:-}")
  version=$(. /etc/os-release && echo "${VERSION_ID:-}")
  if [ "$id" = debian ]; then
    [ -z "$version" ] || [ "${version%%.*}" -ge 13 ] 2>/dev/null
  else
    apt-cache policy libsdl3-dev 2>/dev/null | grep -q '^  Candidate: [^(]'
  fi
}

# Reads apt's machine-readable status lines (APT::Status-Fd) and prints a
# line for each further fifth of the download and of the installation.
apt_progress() {
  awk -F: '
    $1 == "dlstatus" || $1 == "pmstatus" {
      step = $1 == "dlstatus" ? "downloaded" : "installed"
      fifth = int($3 / 20)
      if (fifth > shown[step]) {
        shown[step] = fifth
        printf "jfont:   %s %d%%\n", step, fifth * 20
        fflush()
      }
    }'
}

# Prints $1 and then the other arguments, within 100 columns: a line that
# would be longer goes on, indented, on the next.
print_wrapped() {
  printf '%s\n' "${@:2}" | awk -v line="$1" '
    length(line) + 1 + length($0) > 100 { print line; line = "  " $0; next }
    { line = line " " $0 }
    END { print line }'
}

need_packages() {
  local missing=() pkg
  # A package counts as there when an installed package provides it (a
  # nodejs from elsewhere may bring its own npm, and conflict with Debian's).
  local provided
  provided=$(dpkg-query -W -f='${Status}\t${Provides}\n' 2>/dev/null |
    awk -F'\t' '$1 == "install ok installed" { n = split($2, p, ", *");
      for (i = 1; i <= n; i++) { sub(/ .*/, "", p[i]); print p[i] } }')
  for pkg in $(printf '%s\n' "$@" | sort -u); do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
      || grep -qxF "$pkg" <<<"$provided" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local install="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    print_wrapped "jfont: missing Debian packages:" "${missing[@]}"
    echo "Install them as root (su asks for root's password), then run this again:"
    echo "  su -c 'apt-get update && $install'"
    echo "or, where you may use sudo:"
    echo "  sudo sh -c 'apt-get update && $install'"
    exit 1
  fi

  # Never a question, and no debconf notice that it cannot pre-configure
  # packages without apt-utils; a lock held by another apt is waited for.
  local -x DEBIAN_FRONTEND=noninteractive
  local apt=(apt-get -qq -o DPkg::Lock::Timeout=600)
  local notice='^debconf: delaying package configuration'
  print_wrapped "jfont: installing" "${missing[@]}"
  echo "jfont:   updating the package lists"
  "${apt[@]}" update || return 1
  local count
  count=$("${apt[@]}" install -s --no-install-recommends "${missing[@]}" | grep -c '^Inst ') \
    || return 1
  echo "jfont:   $count packages with what they need; downloading and installing"
  { "${apt[@]}" install -y --no-install-recommends -o APT::Status-Fd=3 "${missing[@]}" \
      3>&1 >/dev/null 2>&4 | apt_progress; } 4> >(grep -v "$notice" >&2) || return 1
  echo "jfont:   done"
}
