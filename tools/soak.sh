#!/usr/bin/env bash
# Long soaks by hand: many seeded runs of the whole game by the soak's
# player, under AddressSanitizer and UndefinedBehaviorSanitizer, a few at a
# time, then the totals.
#
#   tools/soak.sh [--seeds FIRST-LAST] [--frames F] [--jobs J] [--preset P] [--out DIR]
#                 [--stage NAME [--stages DIR]] [-- SOAK-OPTIONS...]
#
# Defaults: seeds 1-40, 30000 frames a run, 4 jobs (the machine is shared),
# the asan preset (--preset release plays several times as fast, without the
# sanitizers), runs in build/PRESET/soak-runs (build/PRESET/soak-runs-NAME
# from a stage).
# Each run's line and any failure report are kept there; a failure's report
# names the command line that replays it to the failing frame. Exits 1 when
# a run failed.
#
# --stage NAME starts every run from a stage of the story the campaign saved
# (d1 ... d7: the game back in the hotel after that dungeon's run; "new", the
# default, a new game), from DIR/NAME/01.dat; DIR defaults to the stages of
# campaign seed 1 that tools/campaign.sh --seeds 1-1 writes
# (build/asan/campaign-runs/seed-1-stages, else the release preset's).
set -euo pipefail
cd "$(dirname "$0")/.."

first=1
last=40
frames=30000
jobs=4
out=
stage=new
preset=asan
stages=
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) first=${2%-*}; last=${2#*-}; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --preset) preset=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --stage) stage=$2; shift 2 ;;
    --stages) stages=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "usage: tools/soak.sh [--seeds FIRST-LAST] [--frames F] [--jobs J] [--preset P] [--out DIR] [--stage NAME [--stages DIR]] [-- SOAK-OPTIONS...]" >&2
       exit 2 ;;
  esac
done
if [ -z "$stages" ]; then
  # The stages of campaign seed 1, as tools/campaign.sh writes them.
  stages=build/asan/campaign-runs/seed-1-stages
  [ -d "$stages" ] || stages=build/release/campaign-runs/seed-1-stages
fi
if [ "$stage" = new ]; then
  out=${out:-build/$preset/soak-runs}
else
  out=${out:-build/$preset/soak-runs-$stage}
  slot="$stages/$stage/01.dat"
  if [ ! -f "$slot" ]; then
    echo "no stage $stage in $stages (tools/campaign.sh --seeds 1-1 writes them)" >&2
    exit 2
  fi
  extra=(--from "$(cd "$(dirname "$slot")" && pwd)/01.dat" "${extra[@]}")
fi

source tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs" --target soak make_data sample_puzzles
bin=build/$preset/bin
"$bin/make_data" --check "$bin/data" >/dev/null || "$bin/make_data" "$bin/data" >/dev/null

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$out"
lines="$out/runs.txt"
: > "$lines"
start=$(date +%s)
# One line per run; a run that died without its line (a sanitizer error, a
# hang) is written as a failure with its exit status.
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c '
  line=$("$1" --seed {} --frames "$2" --out "$3" "${@:4}" 2>"$3/seed-{}.stderr")
  status=$?
  [ -n "$line" ] || line="seed={} result=FAIL end=\"exit status $status (see $3/seed-{}.stderr)\""
  echo "$line" >> "$3/runs.txt"
  echo "$line"
' _ "$bin/soak" "$frames" "$out" "${extra[@]}" || true
elapsed=$(( $(date +%s) - start ))

awk -v elapsed="$elapsed" '
  function field(name,   i, kv) {
    for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == name) return kv[2] }
    return ""
  }
  {
    ++runs; frames += field("frames"); turns += field("turns"); floors += field("floors"); falls += field("falls")
    split(field("deepest"), d, "-")
    if (d[2] + 0 > deepest) { deepest = d[2] + 0; deepestArea = d[1] }
    n = split(field("depths"), ds, ",")
    for (i = 1; i <= n; ++i) { split(ds[i], af, ":"); if (af[2] + 0 > depth[af[1]]) depth[af[1]] = af[2] + 0 }
    if (field("result") != "pass") { ++failed; failures = failures "\n  " $0 }
    if ($0 ~ /end="frames"/) ++byFrames
    felled = field("felled")
    if (felled != "" && felled != "-") {
      n = split(felled, list, ",")
      for (i = 1; i <= n; ++i) { if (!(list[i] in causes)) order[++nc] = list[i]; causes[list[i]]++ }
    }
  }
  END {
    printf "runs %d, frames %d, turns %d, floors entered %d, deepest floor %d (dungeon %s)\n", runs, frames, turns, floors, deepest, deepestArea
    printf "deepest floor by dungeon:"
    for (a = 1; a <= 7; ++a) if (a in depth) printf " %d:%d", a, depth[a]
    printf "\n"
    printf "ended: %d by their frames, %d otherwise\n", byFrames, runs - byFrames
    printf "the hero fell %d times", falls
    if (nc > 0) {
      printf ", felled by (a monster kind, or a fixed cause id):"
      for (i = 1; i <= nc; ++i) printf " %s x%d", order[i], causes[order[i]]
    }
    printf "\n"
    printf "%d seconds, %.0f frames per second over all jobs\n", elapsed, (elapsed > 0 ? frames / elapsed : 0)
    if (failed > 0) { printf "FAILURES: %d%s\n", failed, failures; exit 1 }
    print "failures: none"
  }' "$lines"
