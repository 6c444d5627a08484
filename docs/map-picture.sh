#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Makes map.png beside this script, the picture of the map in the README: Cantovar at 800 x 600
# on the shipped start level, with two zones given to the red and the green side, a few leaders
# won, and the zone map shown. Run it on an X display with the run-time folder:
#   scripts/virtual-display.sh docs/map-picture.sh build/run
set -u
run=$(realpath "$1")
docs=$(dirname "$(realpath "$0")")
here=$docs/../tests/program
source "$here/common.sh"
copy_run_folder "$run"
printf '[TLCoreEngine]\nWindowName=Cantovar Map Picture\nWindowSizeX=800\nWindowSizeY=600\n' > TLConfig.ini

fail() { echo "FAIL: $*"; tail -n 30 err.txt; exit 1; }
keys_for() {
  local keys
  keys=$(python3 "$here/menu_keys.py" data/menu3.csv "$1") || return 1
  printf '%s' "${keys//$'\n'/}"
}

./Cantovar 2> err.txt &
pid=$!
find_window "Cantovar Map Picture"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
wait_for_game ready
# The game as it stands, saved, given owners, and loaded back (the entry suggests the name).
type_in_game "$(keys_for 2)map.sav"$'\r'
next_game_frame
python3 "$docs/map_owners.py" data/map.sav || fail "cannot give the zones owners"
type_in_game "$(keys_for 1)"$'\r'
type_in_game "$(keys_for 3)"
next_game_frame
next_game_frame
xwd -silent -id "$window" > shot.xwd || fail "cannot read the window back"
python3 "$docs/xwd_png.py" shot.xwd "$docs/map.png" || fail "cannot write map.png"
kill "$pid"
echo "wrote $docs/map.png"
