#!/bin/bash
# Recorded runs kept with the tests: each journal of tests/program/journals/ is replayed, as fast
# as frames can be drawn, by the program that recorded it, from a copy of the run folder, and the
# file the run saved must come out byte for byte as it was saved while recording.
#   journals.sh RUN_FOLDER            replays them (the test)
#   journals.sh RUN_FOLDER record     records them again, through the real window: after a change
#                                     of the rules, the shipped data or the version, on purpose
# The runs: "editing", the level editor placing a district, a unit and a building and saving the
# level; "playing", the game walking its figure to a unit of the start level, waiting there while
# the unit is being won and saving the game.
set -u
run=$(realpath "$1")
mode=${2:-replay}
here=$(dirname "$(realpath "$0")")
kept=$here/journals
source "$here/common.sh"

fail() { echo "FAIL: $*"; echo "--- debug output:"; tail -n 30 err.txt; exit 1; }

# A fresh copy of the run folder in the work folder's $1/, made the current folder.
fresh_run_folder() {
  mkdir "$work/$1" && cd "$work/$1" || exit 1
  copy_run_folder "$run"
  printf '[TLCoreEngine]\nWindowName=Cantovar Journal\nWindowSizeX=800\nWindowSizeY=600\n' > TLConfig.ini
}

point() {
  xdotool mousemove 0 0
  xdotool mousemove --window "$window" --sync "$1" "$2"
}

# Starts the program $1 recording into $2.journal and waits until it takes keys and clicks.
start_recording() {
  "./$1" --record "$2.journal" 2> err.txt &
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

if [ "$mode" = record ]; then
  mkdir -p "$kept"
  for name in editing playing; do
    fresh_run_folder "$name"
    "record_$name"
    [ -s data/saved.txt ] || fail "the $name run saved nothing"
    cp "$name.journal" "$kept/$name.journal"
    cp data/saved.txt "$kept/$name.saved"
    echo "recorded $name: $(stat -c %s "$name.journal") bytes"
  done
  exit 0
fi

for journal in "$kept"/*.journal; do
  name=$(basename "$journal" .journal)
  program=Cantovar
  [ "$name" = editing ] && program=CantovarEditor
  fresh_run_folder "$name"
  "./$program" --replay "$journal" --fast 2> err.txt || fail "the replay of $name ended with status $?"
  grep -q 'left the journal' err.txt && fail "the replay of $name left its journal"
  cmp "$kept/$name.saved" data/saved.txt || fail "the replay of $name saved another file"
done
echo "journal fixtures replayed"
