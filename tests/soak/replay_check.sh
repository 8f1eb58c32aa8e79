#!/bin/sh
# The same seed replays the same run: one seed played twice must give the
# same line (frames, turns, floors, saves and the digest of every frame's
# keys and picture), but for the time it took.
#   replay_check.sh SOAK SEED FRAMES OUT
set -u
soak=$1 seed=$2 frames=$3 out=$4
first=$("$soak" --seed "$seed" --frames "$frames" --out "$out/first") || { echo "$first"; exit 1; }
second=$("$soak" --seed "$seed" --frames "$frames" --out "$out/second") || { echo "$second"; exit 1; }
strip() { echo "$1" | sed 's/ seconds=[^ ]*//; s/ fps=[^ ]*//'; }
echo "$first"
echo "$second"
[ "$(strip "$first")" = "$(strip "$second")" ] || { echo "the two runs of seed $seed differ"; exit 1; }
