#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# The input journal through the real program: Cantovar records a run in which the player walks,
# saves the game through the game menu and quits; the replay of that journal, as fast as frames
# can be drawn, ends by itself and leaves a saved game byte for byte the same in a folder of its
# own, the player's own files untouched. A run killed while it records leaves a journal that
# replays up to its last whole frame; a recording whose disk fills stops with one line and ends
# with status 1; a journal replayed on other data, cut within its start, or named without its
# file, is refused with one line, the program ending with status 2.
set -u
run=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"
copy_run_folder "$run"
printf '[TLCoreEngine]\nWindowName=Cantovar Journal Test\nWindowSizeX=800\nWindowSizeY=600\n[Game]\nTitleScreen=0\n' > TLConfig.ini

fail() { echo "FAIL: $*"; echo "--- debug output:"; tail -n 30 err.txt; exit 1; }

save=$(keys_for 2) || fail "the game menu has no command 2"
quit=$(keys_for 6) || fail "the game menu has no command 6"
cp -r data data.before

# Starts Cantovar recording into $1 and waits until it takes keys and clicks; with $2, under a
# file-size limit of $2 blocks whose signal is ignored, as a full disk sends none.
start_recording() {
  if [ $# -gt 1 ]; then
    (trap '' XFSZ; ulimit -f "$2"; exec ./Cantovar --record "$1" 2> err.txt) &
  else
    ./Cantovar --record "$1" 2> err.txt &
  fi
  pid=$!
  find_window "Cantovar Journal Test"
  xdotool windowfocus --sync "$window" || fail "cannot focus the window"
  wait_for_game ready
}

# Sends the figure to the point right of and above the screen's centre.
order_a_walk() {
  xdotool mousemove --window "$window" 520 260
  next_game_frame
  click_in_game 3
  next_game_frame
}

# The recorded run.
start_recording run.journal
order_a_walk
next_game_frame
type_in_game "${save}journal.sav"$'\r'
next_game_frame
[ -s data/journal.sav ] || fail "no data/journal.sav after the save command"
type_in_game "$quit"
wait_for_exit "the quit command"
[ -s run.journal ] || fail "no journal written"
mv data/journal.sav recorded.sav

# The replay, from the same data, writes into its own folder.
rm -rf data
cp -r data.before data
./Cantovar --replay run.journal --fast --replay-dir replayed 2> err.txt &
pid=$!
wait_for_exit "the end of the journal"
grep -q '^\[TLJournal\] run.journal: replay ended at frame ' err.txt || fail "the replay did not say where it ended"
grep -q 'left the journal' err.txt && fail "the replay left the journal"
cmp recorded.sav replayed/journal.sav || fail "the replay saved another game"
[ ! -e data/journal.sav ] || fail "the replay saved into the player's own folder"
diff -r data.before data > /dev/null || fail "the replay changed the player's own files"

# The same replay on a start level changed by one byte is refused before its first frame.
sed -i '0,/;1;/s//;2;/' data/current.txt
./Cantovar --replay run.journal --fast --replay-dir other 2> err.txt
status=$?
[ "$status" = 2 ] || fail "the replay of other data ended with status $status"
grep -qx '\[TLJournal\] run.journal: refused: the run starts from other data than the recorded one (current.txt differs)' err.txt ||
  fail "no line naming the data that differ"
[ ! -e other/journal.sav ] || fail "the replay of other data played"
rm -rf data && cp -r data.before data

# A run killed while it records: its journal keeps the frames before the kill.
start_recording killed.journal
order_a_walk
kill -KILL "$pid"
wait "$pid" 2> /dev/null
pid=
rm -rf data && cp -r data.before data
./Cantovar --replay killed.journal --fast --replay-dir killed 2> err.txt &
pid=$!
wait_for_exit "the end of the killed run's journal"
grep -qx '\[TLJournal\] killed.journal: replay ended at frame [0-9]*, where the journal was cut short' err.txt ||
  fail "the killed run's journal was not replayed to its cut"
grep -q 'left the journal' err.txt && fail "the replay of the killed run left the journal"

# A recording whose disk fills: one line names the frame, the game goes on, and the program ends
# with status 1.
rm -rf data && cp -r data.before data
start_recording full.journal 16
recording_stopped() { grep -q '^\[TLJournal\] full.journal: recording stopped at frame [0-9]*: File too large' err.txt; }
wait_until recording_stopped || fail "no line when the journal could not be written"
type_in_game "$quit"
wait_for_exit "the quit command" 1
rm -rf data && cp -r data.before data
./Cantovar --replay full.journal --fast --replay-dir full 2> err.txt || fail "the cut journal was not replayed"
grep -q 'where the journal was cut short' err.txt || fail "the replay did not say where the journal was cut"

# Journals that cannot be played.
head -c 20 run.journal > cut.journal
./Cantovar --replay cut.journal 2> err.txt && fail "Cantovar --replay cut.journal did not fail"
[ $? = 2 ] || fail "Cantovar --replay cut.journal did not end with status 2"
grep -qx '\[TLJournal\] cut.journal: refused at start: cut short' err.txt || fail "no line saying the journal is cut: $(cat err.txt)"
for arguments in "--replay cut.journal" "--replay" "--replay /dev/zero"; do
  # shellcheck disable=SC2086
  env -u TESSALOOM_DEBUG_OUTPUT ./Cantovar $arguments 2> err.txt && fail "Cantovar $arguments did not fail"
  [ $? = 2 ] || fail "Cantovar $arguments did not end with status 2"
  [ "$(wc -l < err.txt)" = 1 ] || fail "Cantovar $arguments did not say one line: $(cat err.txt)"
done
echo "journal program test passed"
