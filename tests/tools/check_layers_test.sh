#!/usr/bin/env bash
# The rules of tools/check_layers.sh on a small tree: a commented upward include
# passes, an uncommented one fails, --strict refuses any upward include into the
# drawers and the shell, and -g names the folders of a cycle.
# Usage: check_layers_test.sh <path of check_layers.sh>
set -uo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0
expect() {  # expect <wanted status> <text wanted in the output, or ""> <args...>
  local want="$1" text="$2"
  shift 2
  local out status
  out="$("$check" "$@" "$tree" 2>&1)"
  status=$?
  if [[ $status -ne $want ]] || [[ -n "$text" && "$out" != *"$text"* ]]; then
    echo "check_layers.sh $* gave status $status, wanted $want with \"$text\":"
    echo "$out"
    failures=$((failures + 1))
  fi
}
put() { mkdir -p "$tree/src/$(dirname "$1")" && printf '%s\n' "$2" >"$tree/src/$1"; }

put hero/a.cpp '#include "run/b.h"'
put run/b.h '#pragma once'
expect 0 "" --strict
expect 0 "" -g

put hero/c.cpp '#include "menus/d.h"  // up: opens a window'
put menus/d.h '#include "hero/e.h"'
put hero/e.h '#pragma once'
expect 0 "" --strict
expect 0 "cycle of 2 folders: hero menus" -g
put render/f.h '#include "hero/e.h"'
put menus/g.cpp '#include "render/f.h"'
expect 0 "cycle of 3 folders: hero render menus" -v

put hero/h.cpp '#include "render/f.h"  // up: draws'
expect 0 ""
expect 1 "upward include into src/render" --strict
put hero/h.cpp '#include "shell/i.h"  // up: saves'
put shell/i.h '#pragma once'
expect 1 "upward include into src/shell" --strict
put hero/h.cpp '#include "effects/j.h"  // up: plays'
put effects/j.h '#pragma once'
expect 1 "upward include into src/effects" --strict

put hero/h.cpp '#include "menus/d.h"'
expect 1 "upward include without a reason"
put nowhere/k.cpp '#pragma once'
expect 1 "src/nowhere has no layer"
exit $((failures > 0))
