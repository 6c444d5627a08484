#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# A game played together by PEERS (2 or 3) copies of Cantovar on this computer, each in its own
# window and folder: the first hosts on a free port, the others join; the host starts with Enter.
# Two play the start level, of two sides, and a third that asks to join is refused; three play
# level 3, of five sides. With LAG (milliseconds), the others join through a proxy that holds
# every byte that long each way.
# A right click in each window sends that window's side, and only it, on every computer at the
# same step, within 0.3 s of game time; the checksums of every second agree for 60 seconds of game
# time; then the last peer is killed and the host goes on with the computer playing its side (and
# with three, the second is stopped, and dropped once it has been silent for 10 s).
#   together.sh RUN_FOLDER [PEERS [LAG]]
set -u
run=$(realpath "$1")
peers=${2:-2}
lag=${3:-0}
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"

pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; kill -CONT "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  for n in $(seq "$peers"); do echo "--- peer $n:"; tail -n 15 "$work/peer$n/err.txt"; done
  exit 1
}

# The lines of peer $1 that match the pattern $2 after "[Cantovar] ".
lines_of() {
  cd "$work/peer$1" || return
  read_game "$2"
  [ ${#said[@]} = 0 ] || printf '%s\n' "${said[@]}"
  cd "$work"
}
peer_said() { (cd "$work/peer$1" && game_said "$2" "${3:-1}"); }
wait_for_peer() { wait_until peer_said "$@" || fail "peer $1 did not say '$2'"; }

for n in $(seq "$peers"); do
  mkdir "peer$n"
  (cd "peer$n" && copy_run_folder "$run" &&
    printf '[TLCoreEngine]\nWindowName=Cantovar Peer %s\nWindowSizeX=640\nWindowSizeY=480\n' "$n" > TLConfig.ini)
  if [ "$n" = 1 ]; then
    : > peer1/err.txt
    level=() && [ "$peers" -gt 2 ] && level=(--level data/level3.txt)
    (cd peer1 && exec ./Cantovar --host 0 "${level[@]}" 2> err.txt) &
    pids+=($!)
    wait_for_peer 1 "hosting on port *"
    port=$(lines_of 1 "hosting on port *" | grep -o '[0-9]*$')
    if [ "$lag" -gt 0 ]; then
      python3 "$here/lag_proxy.py" "$port" "$lag" > proxy.txt &
      proxy=$!
      pids+=($proxy)
      wait_until test -s proxy.txt || fail "the proxy did not start"
      port=$(cat proxy.txt)
    fi
  else
    : > "peer$n/err.txt"
    (cd "peer$n" && exec ./Cantovar --join "127.0.0.1:$port" 2> err.txt) &
    pids+=($!)
    wait_for_peer 1 "peer $n joined, side *"
  fi
done

# A peer more than the sides is told so, and its game stops there; Escape in its lobby quits.
if [ "$peers" = 2 ]; then
  mkdir extra && (cd extra && copy_run_folder "$run" && : > err.txt &&
    printf '[TLCoreEngine]\nWindowName=Cantovar Extra\nWindowSizeX=640\nWindowSizeY=480\n' > TLConfig.ini)
  (cd extra && exec ./Cantovar --join "127.0.0.1:$port" 2> err.txt) &
  pid=$!
  pids+=($pid)
  wait_for_peer 1 "refused a peer: The game is full: all 2 sides are taken"
  wait_until bash -c "grep -q 'together stopped: The game is full: all 2 sides are taken' '$work/extra/err.txt'" ||
    fail "the peer too many was not told the game is full"
  find_window "Cantovar Extra"
  xdotool key --window "$window" Escape
  wait_for_exit "Escape in the stopped lobby"
  unset 'pids[-1]'
fi

for n in $(seq 2 "$peers"); do find_window "Cantovar Peer $n"; done
find_window "Cantovar Peer 1"
xdotool windowraise "$window"
xdotool windowfocus --sync "$window" && xdotool key Return
for n in $(seq "$peers"); do wait_for_peer "$n" "together: playing side $n as peer $n"; done

# A right click in each window orders that window's side on every computer.
for n in $(seq "$peers"); do
  find_window "Cantovar Peer $n"
  count=$(lines_of "$n" "right release" | wc -l)
  # Without a window manager the windows overlap: a click made before the raise took effect lands
  # in the window above, so the click is made again until this window says it got one.
  for try in 1 2 3; do
    xdotool windowraise "$window"
    xdotool windowfocus --sync "$window" && xdotool mousemove --window "$window" --sync $((200 + 40 * n)) 150
    xdotool click 3
    patience=10 wait_until peer_said "$n" "right release" $((count + 1)) && break
  done
  wait_for_peer "$n" "right release" $((count + 1))
  for m in $(seq "$peers"); do wait_for_peer "$m" "order at step *: side $n kind 1 *"; done
  given=$(lines_of "$n" "order given at step *" | tail -1 | grep -o '[0-9]*$')
  applied=$(lines_of "$n" "order at step *: side $n kind 1 *" | tail -1 | cut -d' ' -f4 | tr -d :)
  [ $((applied - given)) -le 18 ] || fail "peer $n's order given at step $given took effect at step $applied"
  echo "peer $n: an order given at step $given took effect at step $applied"
done
for m in $(seq 2 "$peers"); do
  [ "$(lines_of 1 'order at step *')" = "$(lines_of "$m" 'order at step *')" ] ||
    fail "peers 1 and $m applied other orders: $(lines_of 1 'order at step *') / $(lines_of "$m" 'order at step *')"
done
lines_of 1 'order at step *'

# The checksums of 60 seconds of game time agree.
for n in $(seq "$peers"); do wait_for_peer "$n" "tick 3600 checksum *"; done
for m in $(seq 2 "$peers"); do
  diff <(lines_of 1 'tick * checksum *' | head -60) <(lines_of "$m" 'tick * checksum *' | head -60) ||
    fail "the checksums of peers 1 and $m differ"
done
! peer_said 1 "together stopped: *" || fail "the host stopped the game: $(lines_of 1 'together stopped: *')"

# The last peer is killed: the host hands its side to the computer and goes on.
kill -9 "${pids[-1]}"
wait_for_peer 1 "peer $peers has gone: the computer plays side $peers from step *"
last=$(lines_of 1 'tick * checksum *' | tail -1 | cut -d' ' -f2)
wait_until peer_said 1 "tick $((last + 180)) checksum *" || fail "the host did not go on after peer $peers left"
for m in $(seq 2 $((peers - 1))); do
  wait_for_peer "$m" "tick $((last + 180)) checksum *"
  diff <(lines_of 1 'tick * checksum *' | head -$((last / 60 + 3))) <(lines_of "$m" 'tick * checksum *' | head -$((last / 60 + 3))) ||
    fail "the checksums of peers 1 and $m differ after peer $peers left"
done
# A peer that stops answering is dropped after 10 s of silence, and the host goes on alone.
if [ "$peers" = 3 ]; then
  kill -STOP "${pids[2 - 1]}"
  wait_for_peer 1 "peer 2 has been silent for 10 s: dropped"
  wait_for_peer 1 "peer 2 has gone: the computer plays side 2 from step *"
  last=$(lines_of 1 'tick * checksum *' | tail -1 | cut -d' ' -f2)
  wait_until peer_said 1 "tick $((last + 180)) checksum *" || fail "the host did not go on after peer 2 was dropped"
  kill -CONT "${pids[2 - 1]}"
fi
echo "PASS: $peers peers in lockstep"
