#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Recorded runs kept with the tests: each journal of tests/program/journals/ (kept compressed: the
# won game's runs to megabytes) is replayed, as fast as frames can be drawn, by the program that
# recorded it, from a copy of the run folder, and the file the run saved must come out byte for
# byte as it was saved while recording (in the replay's own folder).
#   journals.sh RUN_FOLDER            replays them (the test)
#   journals.sh RUN_FOLDER record [NAMES]   records them again (or those named, in one argument),
#                                     through the real window: after a change of the rules, the
#                                     shipped data or the version, on purpose
# The runs: "editing", the level editor placing a district, a unit and a building and saving the
# level; "playing", the game walking its figure to a unit of the start level, waiting there while
# the unit is being won and saving the game; "won", a newcomer (newcomer.py) winning the start
# level at the easy difficulty and walking through its gate, the game saved on the next level.
set -u
run=$(realpath "$1")
mode=${2:-replay}
here=$(dirname "$(realpath "$0")")
kept=$here/journals
source "$here/common.sh"

fail() { echo "FAIL: $*"; kill -0 "${pid:-0}" 2>/dev/null && echo "(still running)"; echo "--- debug output:"; tail -n 30 err.txt; exit 1; }

# A fresh copy of the run folder in the work folder's $1/, made the current folder.
fresh_run_folder() {
  mkdir "$work/$1" && cd "$work/$1" || exit 1
  copy_run_folder "$run"
  settings "$1" > TLConfig.ini
}

# The settings run $1 is recorded and replayed with. The won game, a long run, draws a smaller
# picture 30 times a second, which keeps its journal short and its replay quick.
settings() {
  if [ "$1" = won ]; then
    printf '[TLCoreEngine]\nWindowName=Cantovar Journal\nWindowSizeX=480\nWindowSizeY=360\nMaxFps=30\n'
    printf '[Game]\nTitleScreen=0\nDifficulty=easy\n'
  else
    printf '[TLCoreEngine]\nWindowName=Cantovar Journal\nWindowSizeX=800\nWindowSizeY=600\n'
    printf '[Game]\nTitleScreen=0\n'
  fi
}

point() {
  xdotool mousemove 0 0
  xdotool mousemove --window "$window" --sync "$1" "$2"
}

# Starts the program $1 recording into $2.journal and waits until it takes keys and clicks. Two
# clicks near each other within the double-click time would make a double click, whose second
# press the game does not take: the newcomer clicks that fast, so none is made.
start_recording() {
  SDL_MOUSE_DOUBLE_CLICK_TIME=0 "./$1" --record "$2.journal" 2> err.txt &
  pid=$!
  find_window "Cantovar Journal"
  xdotool windowfocus --sync "$window"
  wait_for_game ready
}

record_editing() {
  start_recording CantovarEditor editing
  point 400 300
  type_in_game mdl
  click_in_game 3
  type_in_game mus
  click_in_game 3
  point 560 180
  type_in_game mbs
  click_in_game 3
  type_in_game mfs
  type_in_game saved.txt$'\r'
  xdotool key Escape
  wait_for_exit Escape
}

record_playing() {
  start_recording Cantovar playing
  point 430 330
  next_game_frame
  click_in_game 3
  for _ in $(seq 60); do next_game_frame; done
  type_in_game "ms"
  type_in_game saved.txt$'\r'
  xdotool key Escape
  wait_for_exit Escape
}

# The map point under window pixel ($1, $2), picked with the left button (which selects nothing
# in play): sets map_x and map_z.
pick_point() {
  local count
  point "$1" "$2"
  read_game 'point under the cursor *'
  count=${#said[@]}
  xdotool click 1
  wait_for_game 'point under the cursor *' $((count + 1))
  read -r _ _ _ _ map_x map_z <<< "${said[count]}"
}

# How the map point under the cursor moves with it near the middle of the window, where the
# figure stands: jacobian holds the map units per pixel, x and z for a step right, then down.
calibrate() {
  local x0 z0 x1 z1
  middle_x=$((width / 2)) middle_y=$((height / 2))
  pick_point $middle_x $middle_y
  x0=$map_x z0=$map_z
  pick_point $((middle_x + 40)) $middle_y
  x1=$map_x z1=$map_z
  pick_point $middle_x $((middle_y + 40))
  jacobian="$(awk -v a="$x1" -v b="$z1" -v c="$map_x" -v d="$map_z" -v x="$x0" -v z="$z0" \
    'BEGIN { print (a - x) / 40, (b - z) / 40, (c - x) / 40, (d - z) / 40 }')"
}

# Sends the figure to map point ($1, $2), or as near as a point of the window reaches: stops it
# where it stands first, so that the view holds still, then moves the cursor by Newton's steps
# (the view's perspective bends the map under the window: each step corrects the slopes by
# Broyden's rule and goes at most 60 pixels) until the point under it is the wanted one, and
# right-clicks there.
order_to() {
  local x=$middle_x y=$middle_y slopes=$jacobian step before_x before_z from_x from_y
  point $x $y
  next_game_frame
  click_in_game 3
  pick_point $x $y
  for _ in $(seq 12); do
    step=$(awk -v tx="$1" -v tz="$2" -v px="$map_x" -v pz="$map_z" -v x=$x -v y=$y \
      -v w="$width" -v h="$height" -v j="$slopes" 'BEGIN {
      split(j, m, " "); dx = tx - px; dz = tz - pz
      if (dx * dx + dz * dz < 0.01) exit
      det = m[1] * m[4] - m[3] * m[2]
      sx = (m[4] * dx - m[3] * dz) / det; sy = (m[1] * dz - m[2] * dx) / det
      size = sqrt(sx * sx + sy * sy)
      if (size > 60) { sx *= 60 / size; sy *= 60 / size }
      nx = int(x + sx + 0.5); ny = int(y + sy + 0.5)
      nx = nx < 8 ? 8 : nx > w - 8 ? w - 8 : nx; ny = ny < 8 ? 8 : ny > h - 8 ? h - 8 : ny
      if (nx != x || ny != y) print nx, ny }')
    [ -n "$step" ] || break
    before_x=$map_x before_z=$map_z from_x=$x from_y=$y
    read -r x y <<< "$step"
    pick_point $x $y
    slopes=$(awk -v j="$slopes" -v sx=$((x - from_x)) -v sy=$((y - from_y)) -v x0="$before_x" \
      -v z0="$before_z" -v x1="$map_x" -v z1="$map_z" 'BEGIN {
      split(j, m, " "); n = sx * sx + sy * sy
      ex = x1 - x0 - (m[1] * sx + m[3] * sy); ez = z1 - z0 - (m[2] * sx + m[4] * sy)
      print m[1] + ex * sx / n, m[2] + ez * sx / n, m[3] + ex * sy / n, m[4] + ez * sy / n }')
  done
  click_in_game 3
}

# Presses w in the town hall; when that calls the election, waits for its end (every news of
# an election says "election" or "Election").
call_election() {
  local told
  read_game 'news: *lection*'
  told=${#said[@]}
  type_in_game w
  next_game_frame
  read_game 'news: *'
  [[ ${said[-1]:-} == *"Election called"* ]] || return 0
  wait_until game_said 'news: *lection*' $((told + 2)) || fail "the election did not end"
}

record_won() {
  local save move name=bot.txt
  start_recording Cantovar won
  read -r width height < <(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd ' ')
  save=$(keys_for 2) || fail "the game menu has no command 2"
  cp data/current.txt start.txt
  calibrate
  # The game offers the name of the last save: after the first, Enter saves under it again.
  for _ in $(seq 500); do
    cmp -s data/current.txt start.txt || break
    type_in_game "${save}$name"$'\r'
    name=
    next_game_frame
    move=$(python3 "$here/newcomer.py" data/bot.txt) || fail "newcomer.py could not read the saved game"
    case $move in
      goto*) order_to ${move#goto } ;;
      elect) call_election ;;
    esac
    sleep 1  # the newcomer lets the game go on a while between two looks
  done
  cmp -s data/current.txt start.txt && fail "the newcomer did not reach the next level"
  type_in_game "$save"$'\b\b\b\b\b\b\b'"saved.txt"$'\r'
  next_game_frame
  xdotool key Escape
  wait_for_exit Escape
}

if [ "$mode" = record ]; then
  mkdir -p "$kept"
  for name in ${3:-editing playing won}; do
    fresh_run_folder "$name"
    "record_$name"
    [ -s data/saved.txt ] || fail "the $name run saved nothing"
    gzip -9 -n -c "$name.journal" > "$kept/$name.journal.gz"
    cp data/saved.txt "$kept/$name.saved"
    echo "recorded $name: $(stat -c %s "$name.journal") bytes"
  done
  exit 0
fi

for journal in "$kept"/*.journal.gz; do
  name=$(basename "$journal" .journal.gz)
  program=Cantovar
  [ "$name" = editing ] && program=CantovarEditor
  fresh_run_folder "$name"
  gunzip -c "$journal" > "$name.journal"
  "./$program" --replay "$name.journal" --fast --replay-dir replayed 2> err.txt || fail "the replay of $name ended with status $?"
  grep -q 'left the journal' err.txt && fail "the replay of $name left its journal"
  cmp "$kept/$name.saved" replayed/saved.txt || fail "the replay of $name saved another file"
done
echo "journal fixtures replayed"
