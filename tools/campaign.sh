#!/usr/bin/env bash
# Campaigns by hand: the whole story, from a new game to the game's end,
# for many seeds, under AddressSanitizer and UndefinedBehaviorSanitizer, a
# few at a time, then the totals.
#
#   tools/campaign.sh [--seeds FIRST-LAST] [--jobs J] [--preset P] [--out DIR] [-- CAMPAIGN-OPTIONS...]
#
# Defaults: seeds 1-4, 3 jobs (the machine is shared), the asan preset (a
# whole story takes hours of a core there; --preset release plays it about
# ten times as fast, without the sanitizers), runs in
# build/PRESET/campaign-runs. Each run's steps, its table of dungeons and its
# line are kept in DIR/seed-N.txt, its stage slots (the game after each
# dungeon's run, which tools/soak.sh --stage starts from) in
# DIR/seed-N-stages, a failure's report (with the command line that replays
# it) in DIR/seed-N/failure. Exits 1 when a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

first=1
last=4
jobs=3
preset=asan
out=
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) first=${2%-*}; last=${2#*-}; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --preset) preset=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "usage: tools/campaign.sh [--seeds FIRST-LAST] [--jobs J] [--preset P] [--out DIR] [-- CAMPAIGN-OPTIONS...]" >&2
       exit 2 ;;
  esac
done
out=${out:-build/$preset/campaign-runs}

source tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs" --target campaign make_data sample_puzzles
bin=build/$preset/bin
"$bin/make_data" --check "$bin/data" >/dev/null || "$bin/make_data" "$bin/data" >/dev/null

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$out"
: > "$out/runs.txt"
start=$(date +%s)
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c '
  "$1" --seed {} --out "$2" "${@:3}" > "$2/seed-{}.txt" 2> "$2/seed-{}.stderr"
  status=$?
  line=$(grep "^seed=" "$2/seed-{}.txt" | tail -1)
  [ -n "$line" ] || line="seed={} result=FAIL end=\"exit status $status (see $2/seed-{}.stderr)\""
  echo "$line" >> "$2/runs.txt"
  echo "$line"
' _ "$bin/campaign" "$out" "${extra[@]}" || true
elapsed=$(( $(date +%s) - start ))

awk -v elapsed="$elapsed" '
  function field(name,   i, kv) {
    for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == name) return kv[2] }
    return ""
  }
  {
    ++runs; frames += field("frames"); turns += field("turns"); revivals += field("revivals")
    if (field("result") != "pass") { ++failed; failures = failures "\n  " $0 }
  }
  END {
    printf "campaigns %d, frames %d, turns %d, falls the keeper took back %d, %d seconds\n", runs, frames, turns, revivals, elapsed
    if (failed > 0) { printf "FAILURES: %d%s\n", failed, failures; exit 1 }
    print "failures: none"
  }' "$out/runs.txt"
