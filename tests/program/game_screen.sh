#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Starts Cantovar on the X display with the data and pictures of its run-time folder, reads back
# the shown picture (map lines, figures, the HUD label "Playing as worker" at its place), again
# once the window is made 1024 x 576 during play (drawn at that size, without bars), saves
# the game through the game menu's keys with a typed name and finds the complete level under
# data/, takes screenshots and profiler traces, then quits through the game menu and checks the
# orderly shutdown.
#
# The game runs from a copy of the run-time folder, so the shipped start level stays as it is; the
# keys are found in the shipped game menu (menu_keys.py).
set -u
run=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"
copy_run_folder "$run"
printf '[TLCoreEngine]\nWindowName=Cantovar Screen Test\nWindowSizeX=800\nWindowSizeY=600\n[Game]\nTitleScreen=0\n' > TLConfig.ini

fail() { echo "FAIL: $*"; echo "--- debug output:"; tail -n 30 err.txt; exit 1; }

[ -f data/current.txt ] || fail "no data/current.txt in $run"
save=$(keys_for 2) || fail "the game menu has no command 2"
quit=$(keys_for 6) || fail "the game menu has no command 6"
./Cantovar 2> err.txt &
pid=$!
find_window "Cantovar Screen Test"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
wait_for_game ready
# The first frame is drawn before the camera is on the avatar (the display places the camera at
# the next frame's start): the picture is read once a frame after the second has taken a key.
next_game_frame
next_game_frame

# The picture as the window shows it now, in picture.txt; sets width, height, grid, figures, the
# edges' pixels and the HUD label's columns.
read_picture() {
  xwd -silent -id "$window" > shot.xwd || fail "cannot read the window back"
  python3 "$here/game_picture.py" shot.xwd > picture.txt || fail "cannot read the window dump"
  cat picture.txt
  read -r _ width height < <(grep '^size ' picture.txt)
  read -r _ grid < <(grep '^grid ' picture.txt)
  read -r _ figures < <(grep '^figures ' picture.txt)
  read -r _ left_edge right_edge < <(grep '^edges ' picture.txt)
  read -r _ left right count < <(grep '^label ' picture.txt)
}

# The HUD label "Playing as worker" starts 8 pixels a character (at the UI scale, the height /
# 600) before the right edge, on the bottom row: at x = 800 - 8 x 17 = 664 on an 800 x 600 frame.
check_picture() {
  [ "$width" = "$1" ] && [ "$height" = "$2" ] || fail "the window shows ${width}x${height}, not $1x$2"
  [ "$grid" -gt 300 ] || fail "no map grid on the screen ($grid pixels)"
  [ "$figures" -gt 200 ] || fail "no figures on the screen ($figures pixels)"
  [ "$left_edge" -gt 0 ] && [ "$right_edge" -gt 0 ] || fail "bars at the sides ($left_edge, $right_edge pixels of map)"
  local start
  start=$(awk -v w="$1" -v h="$2" 'BEGIN { s = w - 8 * h / 600 * 17; printf "%d", s == int(s) ? s : int(s) + 1 }')
  [ "$count" -gt 40 ] || fail "no HUD label at the bottom right ($count pixels)"
  [ "$left" -ge "$start" ] && [ "$left" -le $((start + 4)) ] || fail "the HUD label starts at x = $left, not $start"
  [ "$right" -le $(($1 - 1)) ] || fail "the HUD label runs off the screen"
}

read_picture
check_picture 800 600

# Made wide (16:9, as large as the virtual screen of 1024 x 768 shows whole) during play, the
# frame is drawn at the window's size: no bars, the map across the whole width, the label in the
# bottom-right corner at scale 576 / 600.
xdotool windowsize "$window" 1024 576
window_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1\$"; }
wait_until window_is 1024x576 || fail "the window is not 1024x576"
next_game_frame
next_game_frame
read_picture
check_picture 1024 576

# Save through the game menu: its keys, a name, Enter.
type_in_game "${save}screen.sav"$'\r'
next_game_frame          # the frame that saved has ended
[ -s data/screen.sav ] || fail "no data/screen.sav after the save command"
head -c 9 data/screen.sav | grep -q '^complete;' || fail "data/screen.sav is not a complete level"
for section in building waypoint leader unit player district ground trigger zone current status; do
  grep -q ";$section;" data/screen.sav || fail "data/screen.sav has no section $section"
done

# Four screenshots asked at once: four files, each told on the debug output once written.
xdotool key F12 F12 F12 F12
said_times() { [ "$(grep -c "$1" err.txt)" -ge "$2" ]; }
wait_until said_times '^Screenshot saved to ' 4 || fail "four F12 presses did not give four screenshots"
shots=(data/screenshot\ *.png)
[ ${#shots[@]} = 4 ] || fail "not four screenshot files: ${shots[*]}"

# The profiler's trace started and stopped twice: two files, each a whole JSON document.
for round in 1 2; do
  xdotool key F10
  wait_until said_times '^Profiler trace started: ' $round || fail "F10 did not start the trace"
  next_game_frame
  xdotool key F10
  wait_until said_times '^Profiler trace written to ' $round || fail "F10 did not stop the trace"
done
mapfile -t traces < <(sed -n 's/^Profiler trace written to //p' err.txt)
[ "${traces[0]}" != "${traces[1]}" ] || fail "the second trace took the first one's file"
for trace in "${traces[@]}"; do
  python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$trace" || fail "$trace is not JSON"
done

# Quit through the game menu.
type_in_game "$quit"
wait_for_exit "the quit command"
grep -qx "Viz TLReport Closed Normally" err.txt || fail "no orderly shutdown"
grep -qx -- "--------------- TLProfiler DUMP ---------------" err.txt || fail "no profiler dump at shutdown"
echo "game screen program test passed"
