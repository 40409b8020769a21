# shellcheck shell=bash
# Sourced by scripts/check-windows: reads the output of ctest runs, a tree's
# whole run and, where that failed, the run of its failed tests again alone.

# The summary line of the ctest output in $1 ("100% tests passed, 0 tests
# failed out of 118"), the last if there are several; status 1 if none.
ctest_summary_line() {
  awk '/tests passed, [0-9]+ tests? failed out of [0-9]+/ { line = $0; found = 1 }
       END { if (found) print line; exit !found }' "$1"
}

# The names of the tests that the ctest output in $1 lists as failed, one a
# line, in its order; nothing if none failed.
ctest_failed_names() {
  awk '/^The following tests FAILED:/ { listing = 1; next }
       listing && /^[[:space:]]+[0-9]+ - / {
         sub(/^[[:space:]]+[0-9]+ - /, ""); sub(/ \([^()]*\)$/, ""); print; next }
       listing { listing = 0 }' "$1"
}

# How many tests the ctest output in $1 lists as not run, skipped.
ctest_skipped_count() {
  awk '/^[[:space:]]+[0-9]+ - .* \(Skipped\)$/ { n++ } END { print n + 0 }' "$1"
}

# What a tree's tests came to, in lines that begin with two spaces and $1:
# its whole run's summary from the output in $2 and how many were skipped;
# and, if the file $3 exists (the failed tests run again alone), which
# tests failed at first and the summary of their run again. Status 1 when
# a summary is missing, or the run again did not run each of those tests
# and pass.
ctest_tree_summary() {
  local name=$1 first=$2 again=$3 summary names count
  if ! summary=$(ctest_summary_line "$first"); then
    echo "  $name: ctest printed no summary (see $first)"
    return 1
  fi
  echo "  $name: $summary, $(ctest_skipped_count "$first") skipped by name"
  [ -f "$again" ] || return 0
  count=$(ctest_failed_names "$first" | wc -l)
  names=$(ctest_failed_names "$first" | paste -sd, - | sed 's/,/, /g')
  echo "  $name: failed under wine at first: ${names:-(ctest named none)}"
  if ! summary=$(ctest_summary_line "$again"); then
    echo "  $name: run again alone: ctest printed no summary (see $again)"
    return 1
  fi
  echo "  $name: run again alone: $summary"
  # Every test that failed ran again, and passed.
  [ "$count" -gt 0 ] && [ "$summary" = "100% tests passed, 0 tests failed out of $count" ]
}
