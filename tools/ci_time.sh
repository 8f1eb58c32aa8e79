#!/usr/bin/env bash
# Times ./test as CI runs it on a small machine: a fresh clone of one commit,
# `CI=true ./test` pinned to two cores, the compiler cache off. Prints where
# the time went (the phases ./test marks) and the total.
#
#   tools/ci_time.sh [--commit REV] [--cores LIST] [--dir DIR] [--keep]
#
# Defaults: the commit HEAD of this repository, cores 0,1 (taskset -c), the
# clone in a new folder under /tmp, removed afterwards unless --keep. The
# whole output of ./test, each line stamped with the seconds since the start,
# is kept in DIR.log beside the clone. The processor time is printed too:
# other work on the same cores stretches the wall time but not that. Exits
# with ./test's status.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
commit=HEAD
cores=0,1
dir=""
keep=0
while [ $# -gt 0 ]; do
  case $1 in
    --commit) commit=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) sed -n '2,13p' "$0" >&2; exit 2 ;;
  esac
done
sha=$(git -C "$here" rev-parse --verify "$commit^{commit}")
[ -n "$dir" ] || dir=$(mktemp -d /tmp/garneo_ci_time.XXXXXX)
log=$dir.log
rm -rf "$dir"
git clone -q --no-local "$here" "$dir"
git -C "$dir" checkout -q "$sha"
echo "ci_time: $(git -C "$dir" log -1 --format='%h %s' | cut -c1-100)"
echo "ci_time: cores $cores, no compiler cache, clone in $dir, log in $log"

# Each line of ./test's output with the seconds since the start before it.
usec() { local t=$EPOCHREALTIME; echo $((10#${t/./})); }
start=$(usec)
since() { local t=$EPOCHREALTIME d; d=$((10#${t/./} - start)); printf -v now '%d.%d' $((d / 1000000)) $((d / 100000 % 10)); }
stamp() {
  local line now
  while IFS= read -r line; do since; printf '%8s %s\n' "$now" "$line"; done
}
rc=0
# The processor time of ./test and everything it ran (user + system), from
# the shell's own count of its children.
cpu_file=$dir.cpu
(status=0; cd "$dir" && CI=true CCACHE_DISABLE=1 taskset -c "$cores" ./test </dev/null 2>&1 || status=$?
 times >"$cpu_file"; exit $status) | stamp >"$log" || rc=$?
since; total=$now
# The second line of `times`: the children's user and system time.
cpu=$(awk 'NR == 2 { s = 0; for (i = 1; i <= 2; i++) { split($i, a, /[ms]/); s += a[1] * 60 + a[2] } print s }' "$cpu_file")

# ./test marks each phase: "test: phase NAME begins" and "test: phase NAME
# took S s". Phases may overlap (some run side by side).
report() { awk -v n="$1" -v s="$2" 'BEGIN {printf "  %-18s %7.0f s  %5.1f min\n", n, s, s / 60}'; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN {print a - b}'; }
echo "ci_time: breakdown"
if grep -q ' test: phase .* took ' "$log"; then
  while read -r at name secs; do
    report "$name" "$secs"
  done < <(sed -nE 's/^ *([0-9.]+) test: phase ([a-z_ -]+) took ([0-9.]+) s$/\1 \2 \3/p' "$log" | grep -v ' total ')
else
  # A ./test from before the marks: the phases are found by their output.
  first_line() { grep -m1 -E "$1" "$log" | awk '{print $1}'; }
  last_line() { grep -E "$1" "$log" | tail -n 1 | awk '{print $1}'; }
  build_start=$(first_line '^ *[0-9.]+ \[1/[0-9]+\]')
  ctest_start=$(first_line '^ *[0-9.]+ Test project')
  ctest_end=$(first_line 'Total Test time')
  fuzz_built=$(last_line '^ *[0-9.]+ \[[0-9]+/[0-9]+\]')
  report setup "$build_start"
  report sanitizer_build "$(minus "$ctest_start" "$build_start")"
  report ctest "$(minus "$ctest_end" "$ctest_start")"
  # Within ctest: each test's own time, summed per kind (they ran side by side).
  sum_tests() { grep -E "Test +#[0-9]+: $1 " "$log" | grep -oE '[0-9.]+ sec' | awk '{s += $1} END {printf "%.0f", s}'; }
  window=$(sum_tests 'xvfb_window_[0-9]+')
  soak=$(sum_tests 'soak_(data|seed_[0-9]+|replay)')
  all=$(sum_tests '[A-Za-z]')
  printf '    %-16s %7.0f s (sum of the tests'"'"' own times)\n' "window tests" "$window"
  printf '    %-16s %7.0f s (sum)\n' "soak" "$soak"
  printf '    %-16s %7.0f s (sum)\n' "unit tests" "$(minus "$(minus "$all" "$window")" "$soak")"
  report fuzz_build "$(minus "$fuzz_built" "$ctest_end")"
  report fuzz_runs "$(minus "$total" "$fuzz_built")"
fi
report total "$total"
echo "ci_time: processor time $(awk -v c="$cpu" 'BEGIN {printf "%.0f s (%.1f min of two cores)", c, c / 120}'); ./test exited $rc"
tail -n 3 "$log" | sed 's/^/  | /'
[ "$keep" = 1 ] || rm -rf "$dir"
exit "$rc"
