#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# The level editor as a designer uses it, in a real window with the shipped key menus: it places a
# district, a building and a unit with the keys and the right button, saves the level under a
# typed name and quits; the file holds those records in editor form. The game then starts on that
# level and plays it: the game saved while it plays (again, until the unit's gauge has moved) has
# the district as a zone and the unit being won by the player standing next to it.
set -u
editor=$(realpath "$1")
game=$(realpath "$2")
source "$(dirname "$(realpath "$0")")/common.sh"
copy_run_folder "$(dirname "$editor")"
printf '[TLCoreEngine]\nWindowName=Cantovar Editor Test\nWindowSizeX=800\nWindowSizeY=600\n[Game]\nTitleScreen=0\n' > TLConfig.ini

fail() { echo "FAIL: $*"; echo "--- debug output:"; cat err.txt; exit 1; }

# Starts a program, gives its window the keyboard and waits until it takes keys and clicks.
start() {
  "$1" 2> err.txt &
  pid=$!
  find_window "Cantovar Editor Test"
  xdotool getwindowgeometry "$window" | grep -q 'Geometry: 800x600' || fail "the window is not 800x600"
  xdotool windowfocus --sync "$window"
  wait_for_game ready
}

# Puts the pointer at (x, y) of the window; a right click places there once a frame has seen it,
# as the frames that take the keys typed after the move have. The pointer leaves first: a move to
# where it already is never ends.
point() {
  xdotool mousemove 0 0
  xdotool mousemove --window "$window" --sync "$1" "$2"
}

# Presses Escape and waits for the program to end.
quit() {
  xdotool key Escape
  wait_for_exit Escape
}

start "./${editor##*/}"
# The screen centre shows the player's figure, at (2, 0, 0).
point 400 300
type_in_game mdl         # a large district, 10 x 10 ...
click_in_game 3          # ... ending in the cell under the cursor
type_in_game mus         # a standing worker ...
click_in_game 3          # ... where the player stands
point 560 180
type_in_game mbs         # a small building, somewhere else
click_in_game 3
type_in_game mfs         # save the level: the name is typed, Enter saves
type_in_game mylevel.txt$'\r'
quit                     # after the frame that saved
[ -s data/mylevel.txt ] || fail "data/mylevel.txt was not written"

level='building;1;0;3;-?[0-9]+;-?[0-9]+;2;2;waypoint;0;leader;0;unit;1;2;1;20;0;0;player;1;1;0;20;0;0;'
level+='district;1;0;10;10;3;1;ground;0;trigger;0;'
grep -Eqx "$level" data/mylevel.txt || fail "unexpected level: $(cat data/mylevel.txt)"

# The unit's gauge in the saved game, when the unit is in zone 1 under player 1's gauge: the unit's
# type, class and position, then its zone, owner, allegiance and gauge.
gauge() { sed -nE 's/.*;unit;1;2;1;20;0;0;1;1;[01];([0-9]+);.*/\1/p' data/played.txt; }

# Saves the game under the name typed, $1, or else the one the game proposes: the last one.
save_game() {
  rm -f data/played.txt
  type_in_game "ms${1:-}"$'\r'
  next_game_frame          # the file is complete
  [ -s data/played.txt ] || fail "data/played.txt was not written"
}

# Whether the game saved last shows the player winning the unit; saves again when not. The gauge
# rises with the time played, and the game stands still while a name is typed.
unit_being_won() {
  [ -n "$(gauge)" ] && [ "$(gauge)" -gt 0 ] && return
  save_game
  false
}

cp data/mylevel.txt data/current.txt
start "./${game##*/}"
save_game played.txt
wait_until unit_being_won
quit

# The game read the whole level: it rewrites its start level in editor form.
cmp -s data/current.txt data/mylevel.txt || fail "start level rewritten as: $(cat data/current.txt)"
saved=$(cat data/played.txt)
[[ $saved == complete\;* ]] || fail "not a saved game: $saved"
[[ $saved == *\;zone\;1\;* ]] || fail "the district is not a zone: $saved"
gauge=$(gauge)
[ -n "$gauge" ] || fail "the unit is not in zone 1 under player 1's gauge: $saved"
[ "$gauge" -gt 0 ] || fail "the player did not win the unit over: $saved"
echo "editor program test passed"
