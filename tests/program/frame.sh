#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# The frame's pace and the window's shape, in the real programs on the X display.
#  - Cantovar at the default pace (LogFrames=1 makes it write its frame count once a second):
#    over three seconds it draws no more than the cap of 60 frames a second plus a tenth, and
#    takes well under one core; hidden, it takes next to nothing and draws again when shown.
#  - CantovarEditor: the map cell under a point of the view stays the same when the window is
#    made 1024 x 576, 1200 x 900 or 1000 x 600 and the cursor is put on that point of the view,
#    with the frame drawn at the window's size (no bars) and with FixedFrame=1 (the 800 x 600
#    frame scaled, bars at the sides of a wide window); F11 fills the screen and a click on a unit
#    placed at the frame's centre selects it there.
# Every step waits on what the programs write or show; the only fixed delay is the three-second
# stretch that the rate and the processor time are measured over.
set -u
run=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/common.sh"
copy_run_folder "$run"

fail() { echo "FAIL: $*"; echo "--- debug output:"; tail -n 30 err.txt; exit 1; }

# Sets line to the first line of the debug output after its first $2 lines that matches the
# extended expression $1; false when there is none yet.
line_after() {
  line=$(tail -n +"$(($2 + 1))" err.txt | grep -E -m 1 -- "$1")
  [ -n "$line" ] && return 0
  program_ended && fail "the program ended while waiting for '$1'"
  return 1
}

# Waits for a line of the debug output after its first $2 lines that matches the extended
# expression $1, and prints it.
wait_line() {
  wait_until line_after "$1" "$2" || fail "no line '$1'"
  echo "$line"
}

lines() { wc -l < err.txt; }

# Starts program $1 with the configuration lines $2 in a window titled "Frame Test", waits for its
# first drawn frame and gives the window the keyboard.
start() {
  printf '[TLCoreEngine]\nWindowName=Frame Test\nWindowSizeX=800\nWindowSizeY=600\n%b[Game]\nTitleScreen=0\n' "$2" > TLConfig.ini
  "$1" 2> err.txt &
  pid=$!
  find_window "Frame Test"
  wait_line '^\[Cantovar\] ready' 0 > /dev/null
  xdotool windowfocus --sync "$window" || fail "cannot focus the window"
}

# Presses Escape and waits for the program to end with status 0.
quit() {
  xdotool key Escape
  wait_for_exit Escape
}

# Types one character and waits until the game has taken it.
key() {
  local from
  from=$(lines)
  xdotool type "$1"
  wait_line "^\[Cantovar\] key $(printf '%d' "'$1")\$" "$from" > /dev/null
}

# Waits until the window is $1 (WIDTHxHEIGHT).
window_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1\$"; }
wait_size() {
  wait_until window_is "$1" || fail "the window is not $1: $(xdotool getwindowgeometry "$window")"
}

# Puts the pointer at (x, y) of the window, then types a comma (the zone map on or off): once the
# game has taken it, a frame has found the map point under the new position.
point() {
  xdotool mousemove 0 0
  xdotool mousemove --window "$window" --sync "$1" "$2"
  key ,
}

# Clicks with the left button at (x, y) of the window and prints what the game picked there.
pick() {
  local from
  point "$1" "$2"
  from=$(lines)
  xdotool click 1
  wait_line '^\[Cantovar\] picked at cell ' "$from"
}

# Frames drawn and processor time (utime + stime, in clock ticks) so far.
frames_line() { grep -E '^\[TL Core Engine\] [0-9]+ frames in ' err.txt | tail -1; }
cpu_ticks() { sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }

# --- Cantovar at the default pace.
start ./Cantovar 'LogFrames=1\n'
wait_line '^\[TL Core Engine\] Frames (capped at 60 a second|wait for the screen)' 0 > /dev/null
wait_line '^\[TL Core Engine\] [0-9]+ frames in ' 0 > /dev/null
read -r _ _ _ frames1 _ _ time1 _ <<< "$(frames_line)"
ticks1=$(cpu_ticks)
wall1=$(date +%s.%N)
sleep 3
ticks2=$(cpu_ticks)
wall2=$(date +%s.%N)
# The first count three seconds of the program's time after the first reading.
three_seconds_on() {
  read -r _ _ _ frames2 _ _ time2 _ <<< "$(frames_line)"
  awk -v a="$time1" -v b="$time2" 'BEGIN { exit !(b - a >= 3) }'
}
wait_until three_seconds_on || fail "no frame count three seconds on"
rate=$(awk -v f="$frames1" -v g="$frames2" -v a="$time1" -v b="$time2" 'BEGIN { printf "%.1f", (g - f) / (b - a) }')
cores=$(awk -v t="$ticks1" -v u="$ticks2" -v a="$wall1" -v b="$wall2" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "%.2f", (u - t) / hz / (b - a) }')
echo "Cantovar: $rate frames a second, $cores cores"
awk -v r="$rate" 'BEGIN { exit !(r <= 66) }' || fail "$rate frames a second, above the cap of 60 and a tenth"
awk -v c="$cores" 'BEGIN { exit !(c < 0.75) }' || fail "the game took $cores cores at 60 frames a second"

# Hidden, the window draws nothing and the program waits for events; shown again, it draws.
xdotool windowunmap --sync "$window"
ticks1=$(cpu_ticks)
sleep 3
ticks2=$(cpu_ticks)
echo "Cantovar hidden: $((ticks2 - ticks1)) clock ticks in 3 s"
[ $((ticks2 - ticks1)) -lt $(($(getconf CLK_TCK) * 3 / 10)) ] || fail "hidden, the game took $((ticks2 - ticks1)) ticks in 3 s"
from=$(lines)
xdotool windowmap --sync "$window"
wait_line '^\[TL Core Engine\] [0-9]+ frames in ' "$from" > /dev/null
xdotool windowfocus --sync "$window"
quit

# --- The editor: the same cell under the same point of the view, whatever the window's shape.
# The view keeps its vertical field and its centre: a point 160 pixels right of and 120 above the
# centre of the 800 x 600 window lies at (1.5 x 160, 1.5 x 120) from the centre of a window 900
# lines high, whether the frame is drawn at the window's size (more of the map at the sides of a
# wider window) or, with FixedFrame=1, kept 800 x 600 and shown scaled between bars.
same_cell_in_any_shape() {
  cell=$(pick 560 180 | sed 's/:.*//')
  # Two picks near each other make a double click, which the editor does not take: each point
  # lies far from the one before.
  for size in "1024 576 666 173" "1200 900 840 270" "1000 600 660 180"; do
    read -r width height x y <<< "$size"
    xdotool windowsize "$window" "$width" "$height"
    wait_size "${width}x$height"
    again=$(pick "$x" "$y" | sed 's/:.*//')
    [ "$again" = "$cell" ] || fail "in a window of ${width}x$height the point shows '$again', not '$cell'"
  done
}

# The map's pixels in the leftmost and rightmost tenth of the window as it shows now (0: a bar).
edges() {
  xwd -silent -id "$window" > shot.xwd || fail "cannot read the window back"
  python3 "$(dirname "$(realpath "$0")")/game_picture.py" shot.xwd | sed -n 's/^edges //p'
}

start ./CantovarEditor 'FixedFrame=1\n'
same_cell_in_any_shape
read -r left_edge right_edge <<< "$(edges)"
[ "$left_edge" = 0 ] && [ "$right_edge" = 0 ] || fail "FixedFrame=1 drew no bars in a wide window ($left_edge, $right_edge)"
quit

start ./CantovarEditor ''
same_cell_in_any_shape
read -r left_edge right_edge <<< "$(edges)"
[ "$left_edge" -gt 0 ] && [ "$right_edge" -gt 0 ] || fail "bars in a wide window ($left_edge, $right_edge)"

# A standing worker where the frame's centre is (the menu keys m, u, s, then the right button).
xdotool windowsize "$window" 800 600
wait_size 800x600
point 400 300
key m
key u
key s
from=$(lines)
xdotool click 3
wait_line '^\[Cantovar\] right release' "$from" > /dev/null

# F11 fills the 1024 x 768 screen without typing anything; the frame's centre is the screen's.
from=$(lines)
xdotool key F11
wait_size 1024x768
picked=$(pick 512 384)
grep -q '^\[Cantovar\] key ' <(tail -n +"$((from + 1))" err.txt | grep -v '^\[Cantovar\] key 44$') &&
  fail "F11 reached the game as a character"
[[ "$picked" == *"Selected : unit worker 1" ]] || fail "the click at the screen's centre picked: $picked"
quit
