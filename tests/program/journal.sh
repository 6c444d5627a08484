#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# The input journal through the real program: Cantovar records a run in which the player walks,
# saves the game through the game menu and quits; the replay of that journal, as fast as frames
# can be drawn, ends by itself and leaves a saved game byte for byte the same. A journal cut short,
# or named without its file, is refused with one line and no window, the program ending with
# status 2.
set -u
run=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"
copy_run_folder "$run"
printf '[TLCoreEngine]\nWindowName=Cantovar Journal Test\nWindowSizeX=800\nWindowSizeY=600\n' > TLConfig.ini

fail() { echo "FAIL: $*"; echo "--- debug output:"; tail -n 30 err.txt; exit 1; }

save=$(keys_for 2) || fail "the game menu has no command 2"
quit=$(keys_for 6) || fail "the game menu has no command 6"
cp -r data data.before

# The recorded run.
./Cantovar --record run.journal 2> err.txt &
pid=$!
find_window "Cantovar Journal Test"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
wait_for_game ready
xdotool mousemove --window "$window" 520 260
next_game_frame
click_in_game 3
next_game_frame
next_game_frame
type_in_game "${save}journal.sav"$'\r'
next_game_frame
[ -s data/journal.sav ] || fail "no data/journal.sav after the save command"
type_in_game "$quit"
wait_for_exit "the quit command"
[ -s run.journal ] || fail "no journal written"
mv data/journal.sav recorded.sav

# The replay, from the same data.
rm -rf data
cp -r data.before data
./Cantovar --replay run.journal --fast 2> err.txt &
pid=$!
wait_for_exit "the end of the journal"
grep -q '^\[TLJournal\] run.journal: replay ended at frame ' err.txt || fail "the replay did not say where it ended"
grep -q 'left the journal' err.txt && fail "the replay left the journal"
cmp recorded.sav data/journal.sav || fail "the replay saved another game"

# Journals that cannot be played.
head -c 200 run.journal > cut.journal
for arguments in "--replay cut.journal" "--replay"; do
  # shellcheck disable=SC2086
  ./Cantovar $arguments 2> err.txt && fail "Cantovar $arguments did not fail"
  [ $? = 2 ] || fail "Cantovar $arguments did not end with status 2"
  [ "$(grep -c '^\[TLJournal\]' err.txt)" = 1 ] || fail "Cantovar $arguments did not say one line"
done
./Cantovar --replay cut.journal 2> err.txt
grep -qx '\[TLJournal\] cut.journal: refused at frame [0-9]*: cut short' err.txt || fail "no line naming where the cut journal stops"
echo "journal program test passed"
