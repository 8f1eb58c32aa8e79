#!/usr/bin/env bash
# Plays the same seeded runs with two builds and compares what they left: the
# soak's line (frames, turns, floors, saves, falls and the digest of every
# frame's keys and picture) and the campaign's line and steps, and every file
# the runs wrote (the save slots, the campaign's stage slots, the settings,
# the equipment report), byte for byte.
#
#   compare_runs.sh BASE_BIN CONVERTED_BIN OUT [SEEDS] [FRAMES] [CAMPAIGNS]
#
# BASE_BIN and CONVERTED_BIN are the bin folders of two asan builds (each with
# soak, campaign, data and the sample puzzles built: the ctest labels soak and
# campaign make the data). SEEDS defaults to the ctest soak's "4 5 50 66 188
# 213", FRAMES to 6000, CAMPAIGNS to the ctest campaign's "1:d2 4:d1"
# (seed:last stage; "" skips them). Exits 1 on any difference.
set -u
mkdir -p "$3"
base=$(realpath "$1") conv=$(realpath "$2") out=$(realpath "$3")
seeds=${4-"4 5 50 66 188 213"}
frames=${5:-6000}
campaigns=${6-"1:d2 4:d1"}
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export GARNEO_BACKEND=headless
strip() { echo "$1" | sed 's/ seconds=[^ ]*//; s/ fps=[^ ]*//'; }
same_files() {  # $1: what, $2 and $3: the folders
  # the data set's manifest names the generator's build: not the run's doing
  if ! diff -r --no-dereference -x standin_manifest.txt -x data -x '問題' "$2" "$3" >/dev/null; then
    echo "$1: the files differ:"; diff -rq --no-dereference -x standin_manifest.txt -x data -x '問題' "$2" "$3"; fail=1
  else
    echo "$1: same files ($(ls "$2" | tr '\n' ' '))"
  fi
}
fail=0
# Every run at once (each side of each seed and campaign is its own process);
# the comparisons follow in order.
for s in $seeds; do
  (cd "$base" && ./soak --seed "$s" --frames "$frames" --out "$out/base" >"$out/base-soak-$s.line" 2>/dev/null) &
  (cd "$conv" && ./soak --seed "$s" --frames "$frames" --out "$out/conv" >"$out/conv-soak-$s.line" 2>/dev/null) &
done
for c in $campaigns; do
  s=${c%%:*} stage=${c#*:}
  for side in base conv; do
    bin=$base; [ $side = conv ] && bin=$conv
    ( (cd "$bin" && ./campaign --seed "$s" --until-stage "$stage" --frames 20000 --out "$out/$side-campaign") \
      | sed 's/ seconds=[^ ]*//; s/ fps=[^ ]*//' >"$out/$side-campaign-$s.txt" 2>&1 ) &
  done
done
wait
for s in $seeds; do
  a=$(grep "^seed=" "$out/base-soak-$s.line" | tail -n 1) b=$(grep "^seed=" "$out/conv-soak-$s.line" | tail -n 1)
  echo "base: $a"
  echo "conv: $b"
  if [ -z "$a" ] || [ "$(strip "$a")" != "$(strip "$b")" ]; then echo "seed $s: the lines differ"; fail=1; fi
  same_files "seed $s" "$out/base/seed-$s" "$out/conv/seed-$s"
done
for c in $campaigns; do
  s=${c%%:*}
  echo "campaign $s: $(tail -n 1 "$out/base-campaign-$s.txt")"
  if ! cmp -s "$out/base-campaign-$s.txt" "$out/conv-campaign-$s.txt"; then
    echo "campaign $s: the steps differ"; diff "$out/base-campaign-$s.txt" "$out/conv-campaign-$s.txt" | head; fail=1
  else
    echo "campaign $s: same steps ($(wc -l <"$out/base-campaign-$s.txt") lines)"
  fi
  same_files "campaign $s" "$out/base-campaign/seed-$s" "$out/conv-campaign/seed-$s"
  same_files "campaign $s stages" "$out/base-campaign/seed-$s-stages" "$out/conv-campaign/seed-$s-stages"
done
exit $fail
