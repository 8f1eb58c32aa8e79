#!/usr/bin/env bash
# Checks the direction of the includes under src/ (docs/architecture.md):
# a file may include headers of its own layer and of the layers below it. An
# include of a higher layer is allowed only with a comment on its line saying
# why ("// up: ..."). Prints every upward include (with -v also the commented
# ones) and fails on an uncommented one or on a folder the list below lacks.
#
# --strict also fails on every upward include into render/, effects/ and
# shell/, commented or not: game logic reaches the drawers only through the
# frame presenter and the shell only through the run's seams.
# -g prints the cycles of the folder graph (each group of folders that reach
# one another through their includes, any direction); -v prints them too.
#
# Usage: tools/check_layers.sh [-v] [-g] [--strict] [source root, default: the repository]
set -euo pipefail
verbose=0
graph=0
strict=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    -v) verbose=1; graph=1 ;;
    -g) graph=1 ;;
    --strict) strict=1 ;;
    *) break ;;
  esac
  shift
done
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

declare -A layer=(
  [kit]=0
  [archive]=1 [resources]=1 [audio]=1 [frame]=1 [catalogues]=1 [run]=1
  [stage]=1
  [floors]=2 [monsters]=2 [items]=2 [discs]=2 [hero]=2
  [turn]=3
  [render]=4 [effects]=4
  [menus]=5 [hub]=5 [puzzle]=5 [netchat]=5
  [shell]=6
)
# The folders no upward include may reach under --strict.
declare -A sealed=([render]=1 [effects]=1 [shell]=1)

status=0
declare -A edges=()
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
    [[ "$to" != "$from" ]] && edges["$from $to"]=1
    if [[ -z "${layer[$to]+x}" ]]; then
      echo "$file:$number: includes from src/$to, which has no layer in tools/check_layers.sh"
      status=1
    elif (( layer[$to] > layer[$from] )); then
      if (( strict )) && [[ -n "${sealed[$to]+x}" ]]; then
        echo "$file:$number: upward include into src/$to: $text"
        status=1
      elif [[ "$text" == *"// up: "* ]]; then
        (( verbose )) && echo "$file:$number: $text"
      else
        echo "$file:$number: upward include without a reason: $text"
        status=1
      fi
    fi
  done < <(grep -nE '^#include "[a-z0-9_]+/' "$file" || true)
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) | sort)

# The cycles: the strongly connected components of more than one folder
# (Tarjan's algorithm), each printed as its folders in layer order.
if (( graph )) && (( ${#edges[@]} > 0 )); then
  for edge in "${!edges[@]}"; do
    echo "$edge ${layer[${edge%% *}]:-9} ${layer[${edge##* }]:-9}"
  done | sort | awk '
    function visit(v,    i, w) {
      index_of[v] = counter; low[v] = counter; counter++
      stack[++top] = v; on_stack[v] = 1
      for (i = 1; i <= out_count[v]; i++) {
        w = out[v, i]
        if (!(w in index_of)) {
          visit(w)
          if (low[w] < low[v]) low[v] = low[w]
        } else if (on_stack[w] && index_of[w] < low[v]) {
          low[v] = index_of[w]
        }
      }
      if (low[v] == index_of[v]) {
        n = 0; line = ""
        do {
          w = stack[top--]; on_stack[w] = 0
          members[++n] = w
        } while (w != v)
        if (n > 1) {
          # Sort by layer, then name (insertion sort: few folders).
          for (i = 2; i <= n; i++) {
            key = members[i]; j = i - 1
            while (j >= 1 && (rank[members[j]] > rank[key] || (rank[members[j]] == rank[key] && members[j] > key))) {
              members[j + 1] = members[j]; j--
            }
            members[j + 1] = key
          }
          for (i = 1; i <= n; i++) line = line (i > 1 ? " " : "") members[i]
          printf "cycle of %d folders: %s\n", n, line
        }
      }
    }
    {
      out[$1, ++out_count[$1]] = $2
      nodes[$1] = 1; nodes[$2] = 1
      rank[$1] = $3; rank[$2] = $4
    }
    END {
      counter = 0; top = 0
      count = 0
      for (v in nodes) names[++count] = v
      # A fixed order of the roots, so the output is the same on every run.
      for (i = 2; i <= count; i++) {
        key = names[i]; j = i - 1
        while (j >= 1 && names[j] > key) { names[j + 1] = names[j]; j-- }
        names[j + 1] = key
      }
      for (i = 1; i <= count; i++) if (!(names[i] in index_of)) visit(names[i])
    }'
fi
exit $status
