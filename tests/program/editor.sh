#!/bin/bash
# The level editor as a designer uses it, in a real window with the shipped key menus: it places a
# district, a building and a unit with the keys and the right button, saves the level under a
# typed name and quits; the file holds those records in editor form. The game then starts on that
# level and plays it: a game saved a few seconds later has the district as a zone and the unit
# being won by the player standing next to it.
set -u
editor=$(realpath "$1")
game=$(realpath "$2")
source "$(dirname "$(realpath "$0")")/common.sh"
run=$(dirname "$editor")
mkdir data
cp "$run"/data/menu1.csv "$run"/data/menu2.csv "$run"/data/menu3.csv data/
ln -s "$run"/images images
printf '[TLCoreEngine]\nWindowName=Cantovar Editor Test\nWindowSizeX=800\nWindowSizeY=600\n' > TLConfig.ini

fail() { echo "FAIL: $*"; echo "--- debug output:"; cat err.txt; exit 1; }

# Starts a program and gives its window the keyboard.
start() {
  "$1" 2> err.txt &
  pid=$!
  find_window "Cantovar Editor Test"
  xdotool getwindowgeometry "$window" | grep -q 'Geometry: 800x600' || fail "the window is not 800x600"
  xdotool windowfocus --sync "$window"
}

# Types keys slower than the frames: the game takes one character a frame.
keys() { xdotool type --delay 150 "$1"; sleep 0.3; }

# Puts the pointer at (x, y) of the window and gives the game a few frames to see it there. The
# pointer leaves first: a move to where it already is never ends.
point() {
  xdotool mousemove 0 0
  xdotool mousemove --window "$window" --sync "$1" "$2"
  sleep 0.3
}

click() { xdotool click "$1"; sleep 0.3; }

# Waits for a file of data/.
wait_for() {
  for _ in $(seq 100); do [ -s "data/$1" ] && return; sleep 0.1; done
  fail "data/$1 was not written"
}

# Presses Escape and waits for the program to end.
quit() {
  xdotool key Escape
  wait_for_exit Escape
}

start "$editor"
# The screen centre shows the player's figure, at (2, 0, 0).
point 400 300
keys mdl                 # a large district, 10 x 10 ...
click 3                  # ... ending in the cell under the cursor
keys mus                 # a standing worker ...
click 3                  # ... where the player stands
point 560 180
keys mbs                 # a small building, somewhere else
click 3
keys mfs                 # save the level: the name is typed, Enter saves
keys mylevel.txt
xdotool key Return
wait_for mylevel.txt
quit

level='building;1;0;3;-?[0-9]+;-?[0-9]+;2;2;waypoint;0;leader;0;unit;1;2;1;20;0;0;player;1;1;0;20;0;0;'
level+='district;1;0;10;10;3;1;ground;0;trigger;0;'
grep -Eqx "$level" data/mylevel.txt || fail "unexpected level: $(cat data/mylevel.txt)"

cp data/mylevel.txt data/current.txt
start "$game"
sleep 3
keys ms                  # save the game
keys played.txt
xdotool key Return
wait_for played.txt
quit

# The game read the whole level: it rewrites its start level in editor form.
cmp -s data/current.txt data/mylevel.txt || fail "start level rewritten as: $(cat data/current.txt)"
saved=$(cat data/played.txt)
[[ $saved == complete\;* ]] || fail "not a saved game: $saved"
[[ $saved == *\;zone\;1\;* ]] || fail "the district is not a zone: $saved"
# The unit: type, class, position, then its zone, owner, allegiance and gauge.
gauge=$(sed -nE 's/.*;unit;1;2;1;20;0;0;1;1;[01];([0-9]+);.*/\1/p' data/played.txt)
[ -n "$gauge" ] || fail "the unit is not in zone 1 under player 1's gauge: $saved"
[ "$gauge" -gt 0 ] || fail "the player did not win the unit over: $saved"
echo "editor program test passed"
