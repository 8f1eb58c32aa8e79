#!/usr/bin/env bash
# Screenshots of the title screen under Xvfb: the loading bar, the title
# waiting for a button, the main menu, the slot list to play (with a slot
# saved by a first run), the slot list to delete with its question, the slot
# deleted, and the puzzle page.
#
#   tools/shots_title.sh [BUILD_BIN_DIR] [OUT_DIR]
#
# BUILD_BIN_DIR holds garneo and make_data (default build/release/bin); the
# stand-in data set is generated there when missing. OUT_DIR defaults to
# shots/title. Needs /work/shared/tools/shot (xvfb, xdotool, imagemagick).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/release/bin}" && pwd)
out=${2:-$root/shots/title}
shot=${SHOT:-/work/shared/tools/shot}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
[ -x "$bin/garneo" ] || { echo "shots_title: $bin/garneo missing" >&2; exit 2; }
if [ ! -d "$bin/data" ]; then "$bin/make_data" "$bin/data"; fi
# A fresh start: no settings file and no slots.
rm -f "$bin/00.dat" "$bin"/0[123].dat "$bin"/0[123]n.dat "$bin"/0[123]e.dat
mkdir -p "$out"

# First run: past the title into a new game in slot 1; the program is then
# stopped, and its exit handlers save the slot.
first=$(mktemp -d)
"$shot" -w 60 -p 1 -o "$first" -k "wait:5, z, z, z, wait:2" -- "$bin/garneo" >/dev/null
rm -rf "$first"
[ -f "$bin/01.dat" ] || echo "shots_title: the first run saved no slot; slot 1 will show empty" >&2

# Second run:
# 00 the loading bar (about 1 s in); 01 the title waiting for a button;
# 02 the main menu; 03 the slot list to play, slot 1 saved; 04 the slot list
# to delete; 05 its question on slot 1; 06 after Y, slot 1 empty again;
# 07 the puzzle page.
"$shot" -w 60 -p 1 -o "$out" -k "wait:5, z, z, x Down z, z, y, x Down z" -- "$bin/garneo"
