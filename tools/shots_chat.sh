#!/usr/bin/env bash
# Screenshots of the network chat: the loopback relay and two games (A and
# B), each on an X display of its own (Xvfb, no window manager), driven with
# xdotool. Both start from the same prepared save slot (make_hub_slot: a new
# game whose hero stands in the hotel), so the keys meet the same screens
# every time. Each step waits for what it expects to see (a window shown or
# gone, a menu's frame, a picture that changes and then holds still) and
# presses its key again when the game let it pass; a step that does not come
# fails the script with its name and a picture of each display.
#
# Everything happens in the hotel: the first floor of dungeon 1 holds a
# monster that fells a new hero on his first turns there, so a gift (which
# lands on a dungeon floor at the receiver's next turn) cannot be shown
# reliably; chat_gift_hook is for trying gifts by hand.
#
#   tools/shots_chat.sh [BUILD_BIN_DIR] [OUT_DIR]
#
# BUILD_BIN_DIR holds garneo, chat_relay, make_data and make_hub_slot
# (default build/release/bin); OUT_DIR defaults to BUILD_BIN_DIR/../shots/chat.
# Each PNG is a whole display (SCREEN, default 1024x768): the game window,
# the login window (the status window once joined) and the chat window.
# Needs xvfb, xdotool and imagemagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/release/bin}" && pwd)
out=${2:-$bin/../shots/chat}
port=${CHAT_PORT:-16251}
screen=${SCREEN:-1024x768}
export SDL_AUDIODRIVER=dummy
for tool in garneo chat_relay make_data make_hub_slot; do
  [ -x "$bin/$tool" ] || { echo "shots_chat: $bin/$tool missing" >&2; exit 2; }
done
for tool in Xvfb xdotool import convert; do
  command -v $tool >/dev/null || { echo "shots_chat: $tool missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 2; }
done
[ -d "$bin/data" ] || "$bin/make_data" "$bin/data" >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png
work=$(mktemp -d)
pids=()
declare -A display game pid chat status
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  sleep 1
  # A game whose display has gone may not hear the first.
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "shots_chat: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  for n in a b; do
    [ -n "${display[$n]:-}" ] && DISPLAY=${display[$n]} import -window root "$out/failed-$n.png" 2>/dev/null
  done
  exit 1
}

# The prepared slot: a new game played headless through the title, the
# opening and the hotel's first scene, saved with the settings.
mkdir -p "$work/slot"
ln -s "$bin/data" "$work/slot/data"
(cd "$work/slot" && "$bin/make_hub_slot") >"$work/slot.log" 2>&1 || fail "make_hub_slot failed"

# A display of its own for game $1: its name goes into display[$1]. The
# server must hold the display's lock file itself (other programs on the
# machine may run X servers of their own).
start_display() {
  local n=$((300 + RANDOM % 600)) server
  for _ in $(seq 40); do
    n=$((n + 1))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$server" ] && break
      kill -0 $server 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 $server 2>/dev/null && [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$server" ]; then
      pids+=($server)
      display[$1]=":$n"
      return
    fi
    kill $server 2>/dev/null || true
  done
  fail "no X display could be started"
}

# The shown windows of game $2 on display $1 whose client area is $3 by $4
# pixels (window titles in Japanese do not match reliably).
windows_of() {
  local w
  for w in $(DISPLAY=$1 xdotool search --onlyvisible --pid "$2" 2>/dev/null || true); do
    local WIDTH="" HEIGHT=""
    eval "$(DISPLAY=$1 xdotool getwindowgeometry --shell "$w" | grep -E '^(WIDTH|HEIGHT)=')"
    [ "$WIDTH" = "$3" ] && [ "$HEIGHT" = "$4" ] && echo "$w"
  done
  true
}
# Waits (30 s at most) for such a window; prints its id.
find_window() {
  local w
  for _ in $(seq 150); do
    w=$(windows_of "$@" | head -n 1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.2
  done
  fail "no $3 by $4 window of game $2 on $1"
}
# Waits (30 s at most) until game $2 on display $1 shows no $3 by $4 window.
window_gone() {
  for _ in $(seq 150); do
    [ -z "$(windows_of "$@")" ] && return
    sleep 0.2
  done
  fail "the $3 by $4 window of game $2 on $1 stays"
}

# A digest of what window $2 on display $1 shows, with the middle of the
# picture left out when $3 is "hero" (the hero stands there, moving his feet).
picture() {
  if [ "${3:-}" = hero ]; then
    local WIDTH="" HEIGHT=""
    eval "$(DISPLAY=$1 xdotool getwindowgeometry --shell "$2" | grep -E '^(WIDTH|HEIGHT)=')"
    local x0=$((WIDTH * 3 / 8)) y0=$((HEIGHT * 3 / 8)) x1=$((WIDTH * 5 / 8)) y1=$((HEIGHT * 5 / 8))
    DISPLAY=$1 import -window "$2" miff:- 2>/dev/null |
      convert miff:- -fill black -draw "rectangle $x0,$y0 $x1,$y1" rgb:- | md5sum | cut -c1-32
  else
    DISPLAY=$1 import -window "$2" rgb:- 2>/dev/null | md5sum | cut -c1-32
  fi
}
# Waits until window $2 shows a picture other than $4 (any, when $4 is
# empty) and holds it still for two looks running; $3 as for picture. 0
# when the picture changed within $5 seconds (default 10), even if it never
# held still.
holds_new() {
  local d=$1 w=$2 mask=${3:-} old=${4:-} until=$((SECONDS + ${5:-10})) last="" now changed=""
  while [ $SECONDS -lt $until ]; do
    now=$(picture "$d" "$w" "$mask")
    [ "$now" != "$old" ] && changed=1
    [ -n "$changed" ] && [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.1
  done
  [ -n "$changed" ]
}
# Presses key $3 in window $2 on display $1 and waits until the picture
# changes and holds still ($4 as for picture); a key the game let pass is
# pressed again, three times at most. The step is named $5.
press() {
  local d=$1 w=$2 key=$3 mask=${4:-} step=${5:-$3} before
  holds_new "$d" "$w" "$mask" "" 10 || true
  before=$(picture "$d" "$w" "$mask")
  for _ in 1 2 3; do
    DISPLAY=$d xdotool windowfocus --sync "$w" key "$key"
    holds_new "$d" "$w" "$mask" "$before" 8 && return
  done
  fail "game on $d: $step: the picture did not change"
}
# Waits (at most $3 s) until window $2's picture differs from $4.
changes() {
  local until=$((SECONDS + $3))
  while [ $SECONDS -lt $until ]; do
    [ "$(picture "$1" "$2")" != "$4" ] && return
    sleep 0.2
  done
  fail "${5:-window $2 on $1 did not change}"
}
# Whether window $2 on display $1 shows the white left edge of one of the
# game's window frames at column $3, from row $4 for $5 rows.
frame_edge() {
  local mean
  mean=$(DISPLAY=$1 import -window "$2" miff:- 2>/dev/null | convert miff:- -crop "1x$5+$3+$4" -format '%[fx:mean]' info:)
  awk -v m="$mean" 'BEGIN { exit !(m > 0.95) }'
}
# The title's main menu (its frame on the left), the slot list (the first
# slot's frame below it), and neither: play.
main_menu() { frame_edge "$1" "$2" 9 40 100 && ! frame_edge "$1" "$2" 51 145 60; }
slot_list() { frame_edge "$1" "$2" 51 145 60; }
in_play() { ! frame_edge "$1" "$2" 9 40 100; }
# A floor in play: the top of the picture holds the status line, where a
# scene's letterbox (or a fade) leaves it black.
floor_shown() {
  local mean
  mean=$(DISPLAY=$1 import -window "$2" miff:- 2>/dev/null | convert miff:- -crop 340x30+0+0 -format '%[fx:maxima]' info:)
  awk -v m="$mean" 'BEGIN { exit !(m > 0.2) }'
}
# Presses key $3 in window $2 on display $1 until the test that follows the
# step's name $4 holds (the test gets the display and the window first).
until_shows() {
  local d=$1 w=$2 key=$3 step=$4
  shift 4
  for _ in $(seq 20); do
    DISPLAY=$d xdotool windowfocus --sync "$w" key "$key"
    for _ in $(seq 8); do
      "$@" "$d" "$w" && return
      sleep 0.2
    done
  done
  fail "game on $d: $step does not show"
}
click() { DISPLAY=$1 xdotool mousemove --window "$2" "$3" "$4" click 1; }
type_text() { DISPLAY=$1 xdotool windowfocus --sync "$2" type --delay 40 "$3"; }
# The whole display $1 into $2.png once window $3 holds still ($4 as for picture).
shot() {
  [ -n "${3:-}" ] && { holds_new "$1" "$3" "${4:-}" "" 5 || true; }
  DISPLAY=$1 import -window root "$out/$2.png"
}

# The game works in its own folder: each game is a copy in a folder of its
# own, from the prepared slot. Starts games a and b (round $1) and takes each
# to the hotel and on to the login window (the command menu, the system menu,
# the options and their communication row, the last: one up from the first).
start_games() {
  for n in a b; do
    mkdir -p "$work/$1-$n"
    ln -s "$bin/data" "$work/$1-$n/data"
    cp "$work/slot/"*.dat "$work/$1-$n/"
    (cd "$work/$1-$n" && cp "$bin/garneo" . && DISPLAY=${display[$n]} exec ./garneo) >"$work/$1-$n.log" 2>&1 &
    pid[$n]=$!
    pids+=("${pid[$n]}")
  done
  for n in a b; do
    local d=${display[$n]} w
    w=$(find_window "$d" "${pid[$n]}" 340 340)
    game[$n]=$w
    # The title, the main menu's first entry (adventure) and slot 1, the
    # prepared one: the hotel.
    until_shows "$d" "$w" z "the main menu" main_menu
    until_shows "$d" "$w" z "the slot list" slot_list
    until_shows "$d" "$w" z "the hotel" in_play
    for k in a Right Down z Down Down Down z Up; do press "$d" "$w" $k hero "menu key $k"; done
    DISPLAY=$d xdotool windowfocus --sync "$w" key z
    find_window "$d" "${pid[$n]}" 320 200 >/dev/null
  done
}
# Game $1 joins the relay on port $2 as $3, the login fields filled in; $4,
# when given, names the shot of the filled fields.
join_relay() {
  local n=$1 d=${display[$1]} w
  w=$(find_window "$d" "${pid[$n]}" 320 200)
  click "$d" "$w" 60 42
  DISPLAY=$d xdotool windowfocus --sync "$w" key End $(printf 'BackSpace %.0s' $(seq 12))
  type_text "$d" "$w" "$3"
  click "$d" "$w" 60 92
  type_text "$d" "$w" 127.0.0.1
  click "$d" "$w" 60 142
  DISPLAY=$d xdotool windowfocus --sync "$w" key End BackSpace BackSpace BackSpace BackSpace
  type_text "$d" "$w" "$2"
  [ -n "${4:-}" ] && shot "$d" "$4" "$w"
  click "$d" "$w" 50 172
  # Joined: the login window has grown into the status window, and the chat
  # window is shown.
  status[$n]=$(find_window "$d" "${pid[$n]}" 320 490)
  chat[$n]=$(find_window "$d" "${pid[$n]}" 320 320)
}
# The players' blocks the status window $2 on display $1 lists: a block
# starts every 58 rows with its green name.
list_blocks() {
  local k count=0 top
  for k in 0 1 2 3 4; do
    top=$((58 * k))
    DISPLAY=$1 import -window "$2" miff:- 2>/dev/null |
      convert miff:- -crop "40x11+10+$top" -channel G -separate -format '%[fx:maxima]' info: |
      awk '{ exit !($1 > 0.5) }' && count=$((count + 1))
  done
  echo $count
}
# Waits (at most 15 s) until status window $2 on display $1 lists $3 players.
lists_players() {
  for _ in $(seq 75); do
    [ "$(list_blocks "$1" "$2")" = "$3" ] && return
    sleep 0.2
  done
  fail "${4:-the status window on $1 does not list $3 players}"
}
# From play, the hall of fame of game $1 (a screen that does not draw the
# play scene): the command menu, the system menu's records row, the records
# menu's hall of fame, its first table.
to_records() {
  local d=${display[$1]} w=${game[$1]}
  for k in a Right Down z Down Down z z z; do press "$d" "$w" $k hero "records key $k"; done
}

"$bin/chat_relay" --port "$port" --seconds 600 >"$work/relay.log" 2>&1 &
relay=$!
pids+=($relay)

for n in a b; do start_display $n; done
start_games 1
shot "${display[a]}" 01-login-a

# The login fields: a name of its own, the relay's address and port. Bob
# joins second: the relay announces him to Alice, whose game sends its record
# again, and hands him the records it keeps.
declare -A name=([a]=Alice [b]=Bob)
for n in a b; do join_relay $n "$port" "${name[$n]}" "02-fields-$n"; done
for n in a b; do lists_players "${display[$n]}" "${status[$n]}" 2 "game $n does not list both players"; done
shot "${display[a]}" 03-joined-a "${chat[a]}"
shot "${display[b]}" 03-joined-b "${chat[b]}"

# A line typed in A shows in B's log, and B answers.
before=$(picture "${display[b]}" "${chat[b]}")
click "${display[a]}" "${chat[a]}" 160 307
type_text "${display[a]}" "${chat[a]}" "Hello Bob, this is Alice"
DISPLAY=${display[a]} xdotool key Return
changes "${display[b]}" "${chat[b]}" 10 "$before" "Alice's line does not reach Bob"
before=$(picture "${display[a]}" "${chat[a]}")
click "${display[b]}" "${chat[b]}" 160 307
type_text "${display[b]}" "${chat[b]}" "Hi Alice"
DISPLAY=${display[b]} xdotool key Return
changes "${display[a]}" "${chat[a]}" 10 "$before" "Bob's line does not reach Alice"
shot "${display[b]}" 04-chat-b "${chat[b]}"
shot "${display[a]}" 04-chat-a "${chat[a]}"

# B's pane key 1 shows slot 0 (Alice's pane with her map); A looks at the
# ground (the command menu's ground command), so her message line comes to
# the pane; then 0 shows the list of all.
before=$(picture "${display[b]}" "${status[b]}")
DISPLAY=${display[b]} xdotool windowfocus --sync "${game[b]}" key 1
changes "${display[b]}" "${status[b]}" 10 "$before" "key 1 does not show Alice's pane"
holds_new "${display[b]}" "${status[b]}" "" "" 5 || true
before=$(picture "${display[b]}" "${status[b]}")
for k in a Down z; do press "${display[a]}" "${game[a]}" $k hero "A's ground command, $k"; done
changes "${display[b]}" "${status[b]}" 10 "$before" "Alice's message line does not reach her pane"
shot "${display[a]}" 05-ground-a "${game[a]}" hero
shot "${display[b]}" 05-pane-b "${status[b]}"
before=$(picture "${display[b]}" "${status[b]}")
DISPLAY=${display[b]} xdotool windowfocus --sync "${game[b]}" key 0
changes "${display[b]}" "${status[b]}" 10 "$before" "key 0 does not show the list"
shot "${display[b]}" 06-list-b "${status[b]}"

# F1 doubles B's window: it stays on the screen, and the chat's windows are
# placed again beside it; F1 again halves it.
DISPLAY=${display[b]} xdotool windowfocus --sync "${game[b]}" key F1
big=$(find_window "${display[b]}" "${pid[b]}" 680 680)
shot "${display[b]}" 07-680-b "$big" hero
DISPLAY=${display[b]} xdotool windowfocus --sync "$big" key F1
game[b]=$(find_window "${display[b]}" "${pid[b]}" 340 340)
shot "${display[b]}" 08-340-b "${game[b]}" hero

# The relay stops while Alice looks at the hall of fame (a screen that does
# not draw the play scene) and Bob is about to type in the chat window: both
# games say the connection was cut and close the chat's windows within a
# frame or two; the focus is back in the game window, so a key pressed with
# no window focused by hand reaches the game: Alice's cancel leaves the
# table, Bob's menu key opens the command menu.
to_records a
shot "${display[a]}" 09-records-a "${game[a]}"
click "${display[b]}" "${chat[b]}" 160 307
DISPLAY=${display[b]} xdotool windowfocus --sync "${chat[b]}"
kill "$relay"
for n in a b; do
  window_gone "${display[$n]}" "${pid[$n]}" 320 320
  window_gone "${display[$n]}" "${pid[$n]}" 320 490
done
shot "${display[b]}" 10-relay-gone-b
shot "${display[a]}" 10-relay-gone-a
declare -A after=([a]=x [b]=a)
for n in a b; do
  focus=$(DISPLAY=${display[$n]} xdotool getwindowfocus 2>/dev/null || true)
  [ "$focus" = "${game[$n]}" ] || fail "game $n: after the chat's windows closed the focus is on '$focus', not the game window ${game[$n]}"
  holds_new "${display[$n]}" "${game[$n]}" hero "" 10 || true
  before=$(picture "${display[$n]}" "${game[$n]}" hero)
  DISPLAY=${display[$n]} xdotool key "${after[$n]}"
  holds_new "${display[$n]}" "${game[$n]}" hero "$before" 8 || fail "game $n: a key after the chat's windows closed does not reach the game"
  shot "${display[$n]}" "11-keys-after-$n"
done

# A relay that words the announcement its own way ("お知らせ：Bobさんが接続し
# ました。ようこそ！") and keeps no records for newcomers: Bob's list shows
# Alice only because her game answers the announcement with its record. Two
# new games join it; then it ends while Alice is at the hall of fame.
for n in a b; do
  kill "${pid[$n]}" 2>/dev/null || true
  wait "${pid[$n]}" 2>/dev/null || true
done
cat >"$work/other_relay.py" <<'RELAY'
# A relay of other wording: it announces a newcomer as
# "お知らせ：<name>さんが接続しました。ようこそ！" and keeps no records for
# newcomers, so a newcomer sees another player's record only when that
# player's game answers the announcement. Ends (closing every connection)
# on SIGTERM.
import selectors, signal, socket, sys

port = int(sys.argv[1])
enc = 'cp932'
sel = selectors.DefaultSelector()
srv = socket.socket()
srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
srv.bind(('127.0.0.1', port))
srv.listen(8)
srv.setblocking(False)
sel.register(srv, selectors.EVENT_READ)
clients = {}  # socket -> {'buf': bytes, 'slot': int or None, 'name': bytes}
signal.signal(signal.SIGTERM, lambda *a: sys.exit(0))


def digit(slot):
    return bytes([0x82, 0x4F + slot])


def send(c, line):
    try:
        c.sendall(line + b'\r\n')
    except OSError:
        pass


def others(c):
    return [o for o, s in clients.items() if s['slot'] is not None and o is not c]


def joined():
    return [o for o, s in clients.items() if s['slot'] is not None]


def handle(c, line):
    st = clients[c]
    head, rest = line[:4], line[4:]
    if st['slot'] is None:
        if head != '初水'.encode(enc):
            return
        used = {s['slot'] for s in clients.values() if s['slot'] is not None}
        free = [s for s in range(8) if s not in used]
        if not free:
            send(c, b'man')
            return
        st['slot'], st['name'] = free[0], rest
        send(c, b'o2')
        for o in others(c):
            send(o, 'お知らせ：'.encode(enc) + rest + 'さんが接続しました。ようこそ！'.encode(enc))
        return
    name, slot = st['name'], st['slot']
    if head == '話文'.encode(enc):
        for o in joined():
            send(o, '字水'.encode(enc) + name + b': ' + rest)
    elif head == '捨送'.encode(enc):
        for o in joined():
            send(o, '捨'.encode(enc) + digit(slot) + name + b',' + str(slot).encode() + rest)
    elif head in ('行白'.encode(enc), '行橙'.encode(enc)):
        for o in others(c):
            send(o, head[2:] + digit(slot) + rest)


try:
    while True:
        for key, _ in sel.select(timeout=1):
            s = key.fileobj
            if s is srv:
                c, _ = srv.accept()
                c.setblocking(True)
                c.settimeout(2)
                clients[c] = {'buf': b'', 'slot': None, 'name': b''}
                sel.register(c, selectors.EVENT_READ)
                continue
            try:
                data = s.recv(4096)
            except OSError:
                data = b''
            if not data:
                sel.unregister(s)
                s.close()
                del clients[s]
                continue
            st = clients[s]
            st['buf'] += data
            while b'\n' in st['buf']:
                line, st['buf'] = st['buf'].split(b'\n', 1)
                line = line.replace(b'\0', b'')
                if line:
                    handle(s, line)
finally:
    for c in list(clients):
        c.close()
    srv.close()
RELAY
other_port=$((port + 1))
python3 "$work/other_relay.py" "$other_port" >"$work/other_relay.log" 2>&1 &
other=$!
pids+=($other)
start_games 2
join_relay a "$other_port" Alice
lists_players "${display[a]}" "${status[a]}" 1 "Alice's own record does not come back from the other relay"
join_relay b "$other_port" Bob
lists_players "${display[b]}" "${status[b]}" 2 "Bob's list lacks Alice: her game did not answer the other relay's announcement"
lists_players "${display[a]}" "${status[a]}" 2 "Alice's list lacks Bob"
shot "${display[b]}" 12-other-relay-joined-b "${status[b]}"
shot "${display[a]}" 12-other-relay-joined-a "${status[a]}"
to_records a
kill "$other"
for n in a b; do
  window_gone "${display[$n]}" "${pid[$n]}" 320 320
  window_gone "${display[$n]}" "${pid[$n]}" 320 490
done
shot "${display[a]}" 13-other-relay-gone-a
shot "${display[b]}" 13-other-relay-gone-b
echo "shots_chat: $(ls "$out"/*.png | wc -l) pictures in $out"
