#!/usr/bin/env bash
# Screenshots of the network chat: the loopback relay and two games, each on
# an X display of its own (Xvfb), driven with xdotool. Game A is
# chat_gift_hook (the game with the gift test hook), game B the game itself.
#
#   tools/shots_chat.sh [BUILD_BIN_DIR] [OUT_DIR]
#
# BUILD_BIN_DIR holds garneo, chat_gift_hook, chat_relay and make_data
# (default build/release/bin); OUT_DIR defaults to BUILD_BIN_DIR/../shots/chat.
# Each PNG is a whole display (1100 by 820): the game window in the middle,
# the status window (the login window before the join) at the top left and
# the chat window below it. Needs xvfb, xdotool and imagemagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/release/bin}" && pwd)
out=${2:-$bin/../shots/chat}
port=${CHAT_PORT:-16251}
export SDL_AUDIODRIVER=dummy
for tool in garneo chat_gift_hook chat_relay make_data; do
  [ -x "$bin/$tool" ] || { echo "shots_chat: $bin/$tool missing" >&2; exit 2; }
done
[ -d "$bin/data" ] || "$bin/make_data" "$bin/data" >/dev/null
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own for game $1: its name goes into display[$1].
start_display() {
  local file=$work/display.$1
  : >"$file"
  Xvfb -displayfd 3 -screen 0 1100x820x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$file" ] && break; sleep 0.1; done
  display[$1]=":$(head -n 1 "$file")"
}
# The shown window of game $2 on display $1 whose client area is $3 by $4
# pixels (window titles in Japanese do not match reliably); waits up to 30 s.
find_window() {
  for _ in $(seq 150); do
    for w in $(DISPLAY=$1 xdotool search --onlyvisible --pid "$2" 2>/dev/null || true); do
      local WIDTH="" HEIGHT=""
      eval "$(DISPLAY=$1 xdotool getwindowgeometry --shell "$w" | grep -E '^(WIDTH|HEIGHT)=')"
      if [ "$WIDTH" = "$3" ] && [ "$HEIGHT" = "$4" ]; then
        echo "$w"
        return
      fi
    done
    sleep 0.2
  done
  echo "shots_chat: no $3 by $4 window of game $2 on $1" >&2
  cat "$work"/*.log >&2 || true
  exit 1
}
keys() {
  local d=$1 w=$2
  shift 2
  DISPLAY=$d xdotool windowfocus --sync "$w"
  for k in "$@"; do
    DISPLAY=$d xdotool key "$k"
    sleep 0.5
  done
}
click() { DISPLAY=$1 xdotool mousemove --window "$2" "$3" "$4" click 1; sleep 0.3; }
type_text() { DISPLAY=$1 xdotool windowfocus --sync "$2"; DISPLAY=$1 xdotool type --delay 60 "$3"; sleep 0.3; }
shot() { sleep "${3:-1.5}"; DISPLAY=$1 import -window root "$out/$2.png"; }

"$bin/chat_relay" --port "$port" --seconds 600 >/dev/null &
relay=$!
pids+=($relay)

declare -A display game
for n in a b; do
  mkdir -p "$work/$n"
  ln -s "$bin/data" "$work/$n/data"
  start_display $n
done
declare -A pid
(cd "$work/a" && DISPLAY=${display[a]} exec "$bin/chat_gift_hook") >"$work/a.log" 2>&1 &
pid[a]=$!
(cd "$work/b" && cp "$bin/garneo" . && DISPLAY=${display[b]} exec ./garneo) >"$work/b.log" 2>&1 &
pid[b]=$!
pids+=("${pid[a]}" "${pid[b]}")

for n in a b; do
  game[$n]=$(find_window "${display[$n]}" "${pid[$n]}" 340 340)
  sleep 6
  # A new game in slot 1, then the command menu, the system menu, the
  # options and their communication row.
  for k in z z z; do
    keys "${display[$n]}" "${game[$n]}" $k
    sleep 1
  done
  sleep 2
  keys "${display[$n]}" "${game[$n]}" a Right Down z Down Down Down z Up z
done
shot "${display[a]}" 01-login-a

# The login fields: a name of its own, the relay's address and port.
declare -A name=([a]=Alice [b]=Bob)
for n in a b; do
  d=${display[$n]}
  w=$(find_window "$d" "${pid[$n]}" 320 200)
  click "$d" "$w" 60 42
  keys "$d" "$w" End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  type_text "$d" "$w" "${name[$n]}"
  click "$d" "$w" 60 92
  type_text "$d" "$w" 127.0.0.1
  click "$d" "$w" 60 142
  keys "$d" "$w" End BackSpace BackSpace BackSpace BackSpace
  type_text "$d" "$w" "$port"
  shot "$d" "02-fields-$n" 0.5
  click "$d" "$w" 50 172
  sleep 2
done
shot "${display[a]}" 03-joined-a
shot "${display[b]}" 03-joined-b 0

# A line typed in A shows in B's log, and B answers.
chat_a=$(find_window "${display[a]}" "${pid[a]}" 320 320)
chat_b=$(find_window "${display[b]}" "${pid[b]}" 320 320)
click "${display[a]}" "$chat_a" 160 307
type_text "${display[a]}" "$chat_a" "Hello Bob, this is Alice"
keys "${display[a]}" "$chat_a" Return
click "${display[b]}" "$chat_b" 160 307
type_text "${display[b]}" "$chat_b" "Hi Alice"
keys "${display[b]}" "$chat_b" Return
shot "${display[b]}" 04-chat-b
shot "${display[a]}" 04-chat-a 0

# Both leave the hotel for dungeon 1 (four steps left, yes to the
# question); the peers hear of it in their panes.
for n in a b; do
  keys "${display[$n]}" "${game[$n]}" Left Left Left Left
  sleep 1
  keys "${display[$n]}" "${game[$n]}" z
  sleep 5
done

# The gift: A sends a DISC through SendItemToPlayer (the test hook); it
# lands on B's cell at B's next turn on the same floor, and B steps off it.
touch "$work/a/send_gift"
sleep 2
shot "${display[a]}" 05-gift-sent-a 0
keys "${display[b]}" "${game[b]}" Down
keys "${display[b]}" "${game[b]}" Up
shot "${display[b]}" 06-gift-landed-b

# B's pane key 1 shows slot 0 (Alice's pane with her map); A looks at the
# ground (the command menu's ground command), so her message lines come to
# the pane; then 0 shows the list.
keys "${display[b]}" "${game[b]}" 1
keys "${display[a]}" "${game[a]}" a Down z
sleep 1
keys "${display[a]}" "${game[a]}" x
shot "${display[b]}" 07-pane-b
keys "${display[b]}" "${game[b]}" 0
shot "${display[b]}" 08-list-b

# The relay stops: both games say the connection was cut (the message
# window shows it for a moment).
kill "$relay"
shot "${display[b]}" 09-relay-gone-b 0.3
shot "${display[a]}" 09-relay-gone-a 0
echo "shots_chat: $(ls "$out" | wc -l) pictures in $out"
