#!/bin/bash
# scripts/ctest-summary.sh on sample ctest output written out here, in the
# form that ctest 3.25 prints: a run that passed, a run of 118 with two tests
# failed and its run again passed, and runs again that failed, ran nothing
# or ran fewer tests than had failed.
# Exit 0 when every summary is as expected, 1 otherwise.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../scripts/ctest-summary.sh
. "$root/scripts/ctest-summary.sh"

dir=$(mktemp -d "${TMPDIR:-/tmp}/ctest-summary.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
faults=0
expect() { # name, expected status, expected output, actual status, actual output
  if [ "$2" != "$4" ] || [ "$3" != "$5" ]; then
    printf '%s: status %s, want %s; output:\n%s\nwant:\n%s\n' "$1" "$4" "$2" "$5" "$3"
    faults=$((faults + 1))
  fi
}

cat >"$dir/passed.log" <<'LOG'
    Start 1: Utf8.Decodes
1/3 Test #1: Utf8.Decodes .....................   Passed    0.01 sec
    Start 2: window
2/3 Test #2: window ...........................***Skipped   0.00 sec
    Start 3: demo_screen
3/3 Test #3: demo_screen ......................***Skipped   0.00 sec

100% tests passed, 0 tests failed out of 3

Total Test time (real) =   0.05 sec

The following tests did not run:
	  2 - window (Skipped)
	  3 - demo_screen (Skipped)
LOG

cat >"$dir/first.log" <<'LOG'
    Start 57: KanjiMap.NoOtherCodePointHasACell
57/118 Test  #57: KanjiMap.NoOtherCodePointHasACell ....***Failed    0.02 sec
    Start 58: Render.Clip (tests passed, 3 tests failed out of 9 in its own words)
58/118 Test  #58: Render.Clip ..........................***Timeout  60.01 sec
118/118 Test #118: Utf8.Decodes ........................   Passed    0.01 sec

98% tests passed, 2 tests failed out of 118

Total Test time (real) =  61.00 sec

The following tests did not run:
	 12 - window (Skipped)

The following tests FAILED:
	 57 - KanjiMap.NoOtherCodePointHasACell (Failed)
	 58 - Render.Clip (Timeout)
Errors while running CTest
Output from these tests are in: /build/Testing/Temporary/LastTest.log
LOG

cat >"$dir/again-passed.log" <<'LOG'
    Start 57: KanjiMap.NoOtherCodePointHasACell
1/2 Test #57: KanjiMap.NoOtherCodePointHasACell ....   Passed    0.02 sec
    Start 58: Render.Clip
2/2 Test #58: Render.Clip ..........................   Passed    0.30 sec

100% tests passed, 0 tests failed out of 2

Total Test time (real) =   0.40 sec
LOG

cat >"$dir/again-failed.log" <<'LOG'
    Start 57: KanjiMap.NoOtherCodePointHasACell
1/2 Test #57: KanjiMap.NoOtherCodePointHasACell ....***Failed    0.02 sec
    Start 58: Render.Clip
2/2 Test #58: Render.Clip ..........................   Passed    0.30 sec

50% tests passed, 1 tests failed out of 2

The following tests FAILED:
	 57 - KanjiMap.NoOtherCodePointHasACell (Failed)
LOG

out=$(ctest_failed_names "$dir/first.log")
expect "failed names" 0 "KanjiMap.NoOtherCodePointHasACell
Render.Clip" $? "$out"
out=$(ctest_failed_names "$dir/passed.log")
expect "no failed names" 0 "" $? "$out"
out=$(ctest_summary_line "$dir/first.log")
expect "summary line" 0 "98% tests passed, 2 tests failed out of 118" $? "$out"
out=$(ctest_summary_line "$dir/again-passed.log")
expect "summary line of a run again" 0 "100% tests passed, 0 tests failed out of 2" $? "$out"
printf 'no summary here\n' >"$dir/none.log"
out=$(ctest_summary_line "$dir/none.log")
expect "no summary line" 1 "" $? "$out"
out=$(ctest_skipped_count "$dir/first.log")
expect "skipped" 0 1 $? "$out"

out=$(ctest_tree_summary sdl1-static "$dir/passed.log" "$dir/absent.log")
expect "a tree that passed" 0 "  sdl1-static: 100% tests passed, 0 tests failed out of 3, 2 skipped by name" $? "$out"
out=$(ctest_tree_summary sdl3-dll "$dir/first.log" "$dir/again-passed.log")
expect "a tree whose run again passed" 0 "  sdl3-dll: 98% tests passed, 2 tests failed out of 118, 1 skipped by name
  sdl3-dll: failed under wine at first: KanjiMap.NoOtherCodePointHasACell, Render.Clip
  sdl3-dll: run again alone: 100% tests passed, 0 tests failed out of 2" $? "$out"
out=$(ctest_tree_summary sdl3-dll "$dir/first.log" "$dir/again-failed.log")
expect "a tree whose run again failed" 1 "  sdl3-dll: 98% tests passed, 2 tests failed out of 118, 1 skipped by name
  sdl3-dll: failed under wine at first: KanjiMap.NoOtherCodePointHasACell, Render.Clip
  sdl3-dll: run again alone: 50% tests passed, 1 tests failed out of 2" $? "$out"
cat >"$dir/again-none.log" <<'LOG'
No tests were found!!!
LOG
out=$(ctest_tree_summary sdl3-dll "$dir/first.log" "$dir/again-none.log")
expect "a tree whose run again ran nothing" 1 "  sdl3-dll: 98% tests passed, 2 tests failed out of 118, 1 skipped by name
  sdl3-dll: failed under wine at first: KanjiMap.NoOtherCodePointHasACell, Render.Clip
  sdl3-dll: run again alone: ctest printed no summary (see $dir/again-none.log)" $? "$out"
sed 's/out of 2$/out of 1/' "$dir/again-passed.log" >"$dir/again-one.log"
out=$(ctest_tree_summary sdl3-dll "$dir/first.log" "$dir/again-one.log")
expect "a tree whose run again ran one of two" 1 "  sdl3-dll: 98% tests passed, 2 tests failed out of 118, 1 skipped by name
  sdl3-dll: failed under wine at first: KanjiMap.NoOtherCodePointHasACell, Render.Clip
  sdl3-dll: run again alone: 100% tests passed, 0 tests failed out of 1" $? "$out"
out=$(ctest_tree_summary sdl2-dll "$dir/none.log" "$dir/absent.log")
expect "a tree with no summary" 1 "  sdl2-dll: ctest printed no summary (see $dir/none.log)" $? "$out"

[ "$faults" = 0 ] && echo "ctest summaries: as expected"
[ "$faults" = 0 ]
