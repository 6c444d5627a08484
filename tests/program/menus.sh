#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Cantovar opens on its title screen: Down and Enter start a new game on the first level (the
# player's current level becomes it), Escape in play opens the pause menu, whose Quit to title goes
# back to the title; a click on the title's Options row opens the options, Escape goes back, and
# Escape on the title ends the program; the title's Level editor starts the editor in its place.
# From the title's Play together one window hosts and another joins at the address typed, and
# the host's Enter starts the game on both; Escape in the lobby goes back to the menu. Every step waits for the line the game writes when its menu changes.
set -u
run=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"
copy_run_folder "$run"
printf '[TLCoreEngine]\nWindowName=Cantovar Menus Test\nWindowSizeX=800\nWindowSizeY=600\n' > TLConfig.ini

fail() { echo "FAIL: $*"; echo "--- debug output:"; tail -n 30 err.txt; exit 1; }

# Presses the key $1 and waits until the game has said "menu $2" ($3 times, once when not given).
press() {
  xdotool key "$1"
  wait_for_game "menu $2" "${3:-1}"
}

# Starts the game and waits for its title screen. The pointer starts off the rows: over one, it
# would pick it.
start_on_title() {
  xdotool mousemove 0 0
  ./Cantovar 2> err.txt &
  pid=$!
  find_window "Cantovar Menus Test"
  xdotool windowfocus --sync "$window" || fail "cannot focus the window"
  wait_for_game "menu title"
}

# The player is on the second level; the title shows the first without changing that.
cp data/level2.txt data/current.txt
start_on_title
cmp -s data/current.txt data/level2.txt || fail "the title screen changed the current level"

press Down "row 1: New game"
press Return closed
cmp -s data/current.txt data/level1.txt || fail "New game did not make the first level the current one"
press Escape pause
for row in "1: Save" "2: Load" "3: Options" "4: Quit to title"; do press Down "row $row"; done
press Return title 2

# The title's Options row, 30 pixels a row from 198 down in an 800 x 600 frame, clicked.
xdotool mousemove --window "$window" --sync 400 330
xdotool click 1
wait_for_game "menu options"
press Escape title 3
xdotool key Escape
wait_for_exit "Escape on the title screen"

# The title's Level editor: the game ends and the editor takes its place (the same process, which
# starts again: its libraries say so a second time).
start_on_title
press Up "row 6: Quit"
press Up "row 5: Level editor"
xdotool key Return
wait_for_game ready 2
[ "$(grep -c '^Viz TLConfig Starts$' err.txt)" = 2 ] || fail "the editor did not start in the game's place"
find_window "Cantovar Menus Test"
xdotool windowfocus --sync "$window" || fail "cannot focus the editor's window"
xdotool key Escape
wait_for_exit "Escape in the editor"

# Play together, in two windows each in its own folder: the host on the default port.
guest=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$guest" ] && kill "$guest" 2>/dev/null; rm -rf "$work"' EXIT
# Starts the game in the folder $1 (its window titled "Cantovar Menus $1"), on its title, and
# opens Play together.
play_together() {
  mkdir "$work/$1" && cd "$work/$1" && copy_run_folder "$run"
  printf '[TLCoreEngine]\nWindowName=Cantovar Menus %s\nWindowSizeX=640\nWindowSizeY=480\n' "$1" > TLConfig.ini
  ./Cantovar 2> err.txt &
  started=$!
  focus_game "$1"
  wait_for_game "menu title"
  for row in "1: New game" "2: Load" "3: Play together"; do press Down "row $row"; done
  press Return together
}
focus_game() {
  cd "$work/$1" && find_window "Cantovar Menus $1"
  xdotool windowraise "$window"
  xdotool windowfocus --sync "$window" || fail "cannot focus the window of $1"
}
play_together host
pid=$started
xdotool key Return
wait_for_game "hosting on port 27960"
play_together guest
guest=$started
press Down "row 1: Join: 127.0.0.1"
xdotool key Return
wait_for_game "typing the address to join"
type_in_game $'\b\b\b\b\b\b\b\b\b127.0.0.1\r'
wait_for_game "joining 127.0.0.1:27960"
(cd "$work/host" && wait_for_game "peer * joined, side *")
# Escape leaves the lobby for the menu, whose Join row joins again at the address kept.
wait_for_game "menu closed"
press Escape together 2
xdotool key Return
wait_for_game "typing the address to join" 2
type_in_game $'\r'
wait_for_game "joining 127.0.0.1:27960" 2
focus_game host
wait_for_game "peer * joined, side *" 2
xdotool key Return
wait_for_game "together: playing side * as peer 1"
cd "$work/guest" && wait_for_game "together: playing side * as peer *"
echo "program test passed"
