#!/usr/bin/env bash
# Turns this tree (a main not yet converted, with this tool merged) into the
# records, proves it and commits the result:
#  1. builds the tree as it is (asan) and keeps its soak and campaign programs
#     with their data in build/state_records/base-bin;
#  2. runs the conversion (its time is printed);
#  3. builds again, which must give no warning (the asan preset has -Werror);
#  4. runs every ctest label (unit, soak, campaign, the floor catalogue...);
#  5. plays the seeded soak and campaign runs with both builds and compares
#     their lines, digests and every file they wrote (compare_runs.sh);
#  6. commits the converted tree (with --commit), apart from any other change.
#
#   tools/state_records/convert_tree.sh [--commit] [-j N]
#
# Stops at the first step that fails; the tree is then left converted and
# uncommitted (tools/state_records/reset_tree.sh puts it back).
set -euo pipefail
cd "$(dirname "$0")/../.."
commit=0
jobs=2
while [ $# -gt 0 ]; do
  case "$1" in
    --commit) commit=1; shift ;;
    -j) jobs=$2; shift 2 ;;
    *) echo "usage: tools/state_records/convert_tree.sh [--commit] [-j N]" >&2; exit 2 ;;
  esac
done
if [ -n "$(git status --porcelain -- src tests bench fuzz tools docs README.md)" ]; then
  echo "the tree has changes that are not committed: commit or stash them first" >&2
  exit 2
fi
python3 tools/state_records/state_records.py check >/dev/null  # refuses a converted tree

out=build/state_records
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
set +u
source tools/setup.sh
set -u
cmake --preset asan >/dev/null

echo "== 1. the tree as it is"
cmake --build --preset asan -j "$jobs" --target soak campaign make_data sample_puzzles
rm -rf "$out/base-bin"
mkdir -p "$out/base-bin"
cp -a build/asan/bin/soak build/asan/bin/campaign "$out/base-bin/"
cp -a build/asan/bin/問題 "$out/base-bin/" 2>/dev/null || true
build/asan/bin/make_data "$out/base-bin/data" >/dev/null

echo "== 2. the conversion"
start=$(date +%s.%N)
python3 tools/state_records/state_records.py convert | tee "$out/convert.log"
echo "conversion took $(echo "$(date +%s.%N) - $start" | bc) s"
if grep -q "^  problem:" "$out/convert.log"; then
  echo "the conversion reported problems (above): mend them in the tool" >&2
  exit 1
fi

echo "== 3. the converted build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" 2>&1 | tee "$out/build.log" | grep -E "warning|error|FAILED" || true
if grep -qE "warning:|error:|FAILED:" "$out/build.log"; then
  echo "the converted tree does not build cleanly ($out/build.log)" >&2
  exit 1
fi

echo "== 4. every test"
ctest --preset asan -j "$jobs"

echo "== 5. the same runs with both builds"
rm -rf "$out/compare"
tools/state_records/compare_runs.sh "$out/base-bin" build/asan/bin "$out/compare"

if [ "$commit" = 1 ]; then
  echo "== 6. commit"
  git add -A src tests bench fuzz tools docs README.md
  git commit -q -m "World state in one record per owner: the run of tools/state_records on this tree (same soak and campaign digests, same slot bytes)"
  git log --oneline -1
fi
