#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Shows the debug menu of a small program (DebugMenuProgram) in a real window on the X display,
# checks its rows in the frames the program reads back, and clicks it with the mouse: an int
# stepper with the left and the right button, a bool's box, and a node's fold box.
#
# The menu the program shows, row by row (10 pixels each):
#    0  TLDebugMenu:
#   10  [box 22,13] Demo
#   20      [box 54,23] Nested         the third level, from x = 64
#   30          Speed: 1.50000         its watch, from x = 96
#   40      [stepper 64,44] Counter: 7
#   50      [toggle 64,54] Flag: 0
#   60      Count16: 16                a short: no box
set -u
program=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/../program/common.sh"
printf '[TLCoreEngine]\nWindowName=Debug Menu Test\n' > TLConfig.ini

fail() { echo "FAIL: $*"; echo "--- output:"; tail -n 40 out.txt; echo "--- debug output:"; tail -n 20 err.txt; exit 1; }

# The last complete layout the program printed.
layout() {
  complete_lines out.txt |
    awk '/^layout$/ { block = ""; inside = 1; next }
         /^end$/ { last = block; inside = 0; next }
         inside { block = block $0 "\n" }
         END { printf "%s", last }'
}

layout_shows() { layout | grep -qxF "$1"; }

# Waits until the last layout holds the line.
expect_layout() { wait_until layout_shows "$1" || fail "the menu does not show '$1'"; }

last_value() { complete_lines out.txt | grep "^$1 " | tail -n 1; }
value_is() { [ "$(last_value "$1")" = "$1 $2" ]; }

# Waits until the watch's last value is the one expected.
expect_value() {  # name, value
  wait_until value_is "$1" "$2" || fail "expected '$1 $2', last said '$(last_value "$1")'"
}

# Moves the pointer away first: waiting for a move to where the pointer already is never ends.
click() {  # x, y, button (1 left, 3 right)
  xdotool mousemove --window "$window" --sync 300 300 mousemove --window "$window" --sync "$1" "$2" click "$3"
}

"$program" > out.txt 2> err.txt &
pid=$!
find_window "Debug Menu Test"
expect_value Counter 7
expect_layout "box 54 23 open"

# Rows 10 pixels apart: every label begins with a capital, which starts as far below its row's
# top; the boxes of Demo and Nested one row apart; each level 32 pixels right of the one before.
layout | awk '
  $1 == "box" || $1 == "stepper" || $1 == "toggle" { boxes[$1 " " $2 " " $3] = $4 }
  $1 == "row" { left[$2] = $3; top[$2] = $4 }
  function check(condition, what) { if (!condition) { print "FAIL: " what; failed = 1 } }
  END {
    check(boxes["box 22 13"] == "open" && boxes["box 54 23"] == "open", "fold boxes at (22, 13) and (54, 23)")
    check("stepper 64 44" in boxes, "the int stepper at (64, 44)")
    check(boxes["toggle 64 54"] == "red", "the false bool box, red, at (64, 54)")
    for (band = 0; band <= 60; band += 10) {
      check(band in left, "a row at y = " band)
      if (band > 0) check(top[band] - top[band - 10] == 10, "row " band " starts 10 pixels below row " band - 10)
    }
    check(left[0] <= 2, "the root label at x = 0 (" left[0] ")")
    check(left[10] >= 32 && left[10] <= 34, "the second level at x = 32 (" left[10] ")")
    check(left[20] >= 64 && left[20] <= 66, "the third level at x = 64 (" left[20] ")")
    check(left[30] >= 96 && left[30] <= 98, "its watch at x = 96 (" left[30] ")")
    check(left[40] >= 76 && left[40] <= 78, "the int text right of its box, at x = 76 (" left[40] ")")
    check(left[50] >= 76 && left[50] <= 78, "the bool text right of its box, at x = 76 (" left[50] ")")
    check(left[60] >= 64 && left[60] <= 66, "the short without a box at x = 64 (" left[60] ")")
    exit failed
  }' || fail "rows misplaced"

click 68 48 1; expect_value Counter 6    # left: one less
click 68 48 3; expect_value Counter 7    # right: one more
click 64 44 3; expect_value Counter 8    # the box's top-left corner
click 68 58 1; expect_value Flag 1
expect_layout "toggle 64 54 green"
click 68 58 3; expect_value Flag 0
click 58 27 1                            # fold "Nested": its watch's row goes
expect_layout "box 54 23 closed"
expect_layout "stepper 64 34"
expect_value Count16 16
click 58 27 1
expect_layout "box 54 23 open"
expect_value Counter 8

# The short's row has no box: a click there changes nothing. It comes last, as nothing the program
# writes shows when a frame has taken it: a click on a box after it, with the pointer moved before
# a frame had taken this one, would be taken twice there.
click 68 68 1
xdotool windowfocus --sync "$window" && xdotool key Escape
wait_for_exit Escape
value_is Count16 16 && value_is Counter 8 && value_is Flag 0 && layout_shows "box 54 23 open" ||
  fail "the click on the short's row changed the menu"
grep -qx -- "--------------- TLProfiler DUMP ---------------" err.txt || fail "no profiler dump at shutdown"
echo "debug menu program test passed"
