#!/usr/bin/env bash
# Checks the direction of the includes under src/ (docs/architecture.md):
# a file may include headers of its own layer and of the layers below it. An
# include of a higher layer is allowed only with a comment on its line saying
# why ("// up: ..."). Prints every upward include (with -v also the commented
# ones) and fails on an uncommented one or on a folder the list below lacks.
#
# Usage: tools/check_layers.sh [-v] [source root, default: the repository]
set -euo pipefail
verbose=0
if [[ "${1:-}" == "-v" ]]; then
  verbose=1
  shift
fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

declare -A layer=(
  [kit]=0
  [archive]=1 [resources]=1 [audio]=1 [frame]=1 [catalogues]=1 [run]=1
  [stage]=1
  [floors]=2 [monsters]=2 [items]=2 [discs]=2 [hero]=2
  [render]=3 [effects]=3
  [menus]=4 [hub]=4 [puzzle]=4 [netchat]=4
  [shell]=5
)

status=0
cd "$root"
while IFS= read -r file; do
  from="${file#src/}"
  from="${from%%/*}"
  if [[ -z "${layer[$from]+x}" ]]; then
    echo "$file: the folder src/$from has no layer in tools/check_layers.sh"
    status=1
    continue
  fi
  while IFS= read -r line; do
    number="${line%%:*}"
    text="${line#*:}"
    [[ "$text" =~ ^#include\ \"([a-z0-9_]+)/ ]]
    to="${BASH_REMATCH[1]}"
    if [[ -z "${layer[$to]+x}" ]]; then
      echo "$file:$number: includes from src/$to, which has no layer in tools/check_layers.sh"
      status=1
    elif (( layer[$to] > layer[$from] )); then
      if [[ "$text" == *"// up: "* ]]; then
        (( verbose )) && echo "$file:$number: $text"
      else
        echo "$file:$number: upward include without a reason: $text"
        status=1
      fi
    fi
  done < <(grep -nE '^#include "[a-z0-9_]+/' "$file" || true)
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) | sort)
exit $status
