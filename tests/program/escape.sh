#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Starts the program in a real window on the X display, checks the window's size and title from
# the configuration, presses Escape once the game runs and checks the orderly shutdown on the debug
# output.
set -u
program=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/common.sh"
copy_run_folder "$(dirname "$program")"
printf '[TLCoreEngine]\nwindowsizex=640\nWindowName=Cantovar Test\nMystery=1\n[Game]\nTitleScreen=0\n' > TLConfig.ini

fail() { echo "FAIL: $*"; echo "--- debug output:"; cat err.txt; exit 1; }

"./${program##*/}" 2> err.txt &
pid=$!
find_window "Cantovar Test"
xdotool getwindowgeometry "$window" | grep -q 'Geometry: 640x600' || fail "client area is not 640x600"
wait_for_game ready
xdotool windowfocus --sync "$window" && xdotool key Escape
wait_for_exit Escape

[ "$(grep -c 'Unknown Parameter Mystery (value 1) in SetParam function' err.txt)" = 1 ] ||
  fail "the unknown key was not reported exactly once"
for library in TLReport TLConfig TLDisplay TLFont TLDebugMenu TLProfiler; do
  for line in Starts Running... Stops... "Closed Normally"; do
    grep -qx "Viz $library $line" err.txt || fail "missing 'Viz $library $line'"
  done
done
[ "$(grep "^Viz " err.txt | tail -n 1)" = "Viz TLReport Closed Normally" ] || fail "TLReport is not the last to close"
echo "program test passed"
