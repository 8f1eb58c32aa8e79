#!/usr/bin/env bash
# Plays the same seeded soak runs with two builds and compares what they left:
# the run's line (frames, turns, floors, saves, falls and the digest of every
# frame's keys and picture) and every file the run wrote (the save slots and
# the settings, the equipment report), byte for byte.
#
#   compare_runs.sh BASE_BIN CONVERTED_BIN OUT [SEEDS] [FRAMES]
#
# BASE_BIN and CONVERTED_BIN are the bin folders of two asan builds (each with
# soak, data and the sample puzzles built). SEEDS defaults to "1 2 3 7 11",
# FRAMES to 6000. Exits 1 on any difference.
set -u
base=$1 conv=$2 out=$3
seeds=${4:-"1 2 3 7 11"}
frames=${5:-6000}
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export GARNEO_BACKEND=headless
strip() { echo "$1" | sed 's/ seconds=[^ ]*//; s/ fps=[^ ]*//'; }
fail=0
for s in $seeds; do
  a=$(cd "$base" && ./soak --seed "$s" --frames "$frames" --out "$out/base") || true
  b=$(cd "$conv" && ./soak --seed "$s" --frames "$frames" --out "$out/conv") || true
  echo "base: $a"
  echo "conv: $b"
  if [ "$(strip "$a")" != "$(strip "$b")" ]; then echo "seed $s: the lines differ"; fail=1; fi
  # the data set's manifest names the generator's build: not the run's doing
  if ! diff -r -x standin_manifest.txt "$out/base/seed-$s" "$out/conv/seed-$s" >/dev/null; then
    echo "seed $s: the files differ:"; diff -rq -x standin_manifest.txt "$out/base/seed-$s" "$out/conv/seed-$s"; fail=1
  else
    echo "seed $s: same files ($(ls "$out/base/seed-$s" | tr '\n' ' '))"
  fi
done
exit $fail
