#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in the sanitizer build's tree (the
# asan preset, target fuzz_programs) and runs each for a bounded time
# (FUZZ_SECONDS each, default 30; FUZZ_JOBS at once, default the number of
# cores) from seeds written by the game's own writers. Fails when a
# target reports anything (a sanitizer report, a broken property, a crash, a
# time-out, running out of memory), or when the canary's planted fault is not
# found (the coverage feedback would be broken). Findings are kept in
# build/asan/fuzz-run/findings/; reproduce one with build/asan/bin/<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
seconds=${FUZZ_SECONDS:-30}
jobs=${FUZZ_JOBS:-$(nproc)}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target fuzz_programs

root=$PWD
bin=$root/build/asan/bin
run=$root/build/asan/fuzz-run
rm -rf "$run"
mkdir -p "$run/findings" "$run/corpus"
# The targets' working folders (left behind by a finding) go in one folder
# of our own, removed at the end.
tmp_base=/dev/shm
[ -d "$tmp_base" ] && [ -w "$tmp_base" ] || tmp_base=${TMPDIR:-/tmp}
GARNEO_FUZZ_TMPDIR=$(mktemp -d "$tmp_base/garneo_fuzz_run.XXXXXX")
export GARNEO_FUZZ_TMPDIR
trap 'rm -rf "$GARNEO_FUZZ_TMPDIR"' EXIT
"$bin/make_fuzz_seeds" "$run/seeds"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The closing line of a libFuzzer log holding "cov:" (the last status line).
last_status() { grep -E '^#[0-9]+.*cov: ' "$1" | tail -n 1 || true; }
first_status() { grep -E '^#[0-9]+.*INITED.*cov: ' "$1" | head -n 1 || true; }

# The canary: a fault planted behind six bytes checked one at a time.
mkdir -p "$run/corpus/canary"
if "$bin/fuzz_canary" -seed=1 -max_total_time=120 -artifact_prefix="$run/canary-" "$run/corpus/canary" \
    >"$run/canary.log" 2>&1; then
  echo "fuzz: the canary's planted fault was not found: coverage feedback is broken" >&2
  tail -n 20 "$run/canary.log" >&2
  echo "fuzz: 0 passed, 1 failed"
  exit 1
fi
if ! grep -q "AddressSanitizer: heap-buffer-overflow" "$run/canary.log"; then
  echo "fuzz: the canary failed without finding its planted fault" >&2
  tail -n 40 "$run/canary.log" >&2
  echo "fuzz: 0 passed, 1 failed"
  exit 1
fi
echo "fuzz_canary: planted fault found after $(grep -oE '^#[0-9]+' "$run/canary.log" | tail -n 1 | tr -d '#') runs"

targets=()
for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done

# Runs one target; its exit status lands in <name>.rc.
run_target() {
  local name=$1 rc=0
  mkdir -p "$run/corpus/$name"
  "$bin/$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$run/findings/$name-" "$run/corpus/$name" "$run/seeds/$name" >"$run/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$run/$name.rc"
}

for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$name" &
done
wait

passed=0
failed=0
for name in "${targets[@]}"; do
  log=$run/$name.log
  if [ "$(cat "$run/$name.rc")" = 0 ]; then
    start=$(first_status "$log" | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)
    end=$(last_status "$log" | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)
    runs=$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
    echo "$name: no finding in $runs runs ($start at start, $end at the end)"
    passed=$((passed + 1))
  else
    echo "$name: FINDING (log: $log)" >&2
    grep -E '^(==[0-9]+==ERROR|==FUZZ==|SUMMARY|.*runtime error|.*Test unit written to|.*deadly signal|.*-timeout|.*out-of-memory)' "$log" >&2 || tail -n 40 "$log" >&2
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
