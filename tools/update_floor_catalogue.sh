#!/usr/bin/env bash
# Rewrites the committed floor catalogue (tests/floor_catalogue/floor_catalogue.txt)
# from the floors the entry builds now, then shows what changed. The catalogue
# is a record of what the floor builder decides: run this only for a change
# that is meant to alter floors, and explain the diff in the commit message
# (which floors changed, and why).
#
#   tools/update_floor_catalogue.sh [--jobs J]
#
# Builds the writer in the asan preset (the preset the test runs in).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs=$2; shift 2 ;;
    *) echo "usage: tools/update_floor_catalogue.sh [--jobs J]" >&2; exit 2 ;;
  esac
done

source tools/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target floor_catalogue
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

file=tests/floor_catalogue/floor_catalogue.txt
new=$(mktemp)
trap 'rm -f "$new"' EXIT
# The writer refuses (status 1, nothing written) when a floor cannot be entered.
build/asan/bin/floor_catalogue --out "$new"
cp "$new" "$file"

if ! git ls-files --error-unmatch "$file" >/dev/null 2>&1; then
  echo "The floor catalogue is new: $(wc -l <"$file") lines. Review it before committing it."
elif git diff --quiet -- "$file"; then
  echo "The floor catalogue is unchanged."
else
  git --no-pager diff --stat -- "$file"
  echo "The floor catalogue changed: review 'git diff $file' and explain the change in the commit message."
fi
