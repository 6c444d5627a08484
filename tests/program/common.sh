# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# What the whole-program tests share (sourced after they have read their arguments): a work folder
# that is the current one and goes at the end, with the program under test stopped if it still
# runs ($pid); a copy of the run folder to start the programs from; waiting for what the program
# shows or writes; finding the program's window; waiting
# for the program to end; and working the game (Cantovar and its editor) through the lines its
# frames write on the debug output, err.txt. Each test defines fail().
# The tests read what the programs write on their debug output.
export TESSALOOM_DEBUG_OUTPUT=1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

# Makes the work folder a copy of the run folder $1, so that a program started from it keeps its
# files there (a portable folder) and the run folder stays as it is: the programs and libraries
# linked when they can be, else copied, the data and the configuration copied, the pictures,
# meshes and sounds shared (read only).
# The keys that reach command $1 of the game menu (data/menu3.csv of the current folder), as one
# string.
keys_for() {
  local keys
  keys=$(python3 "$(dirname "${BASH_SOURCE[0]}")/menu_keys.py" data/menu3.csv "$1") || return 1
  printf '%s' "${keys//$'\n'/}"
}

copy_run_folder() {
  local file
  for file in "$1"/*; do
    case ${file##*/} in
      data | TLConfig.ini) cp -r "$file" . ;;
      images | meshes | sounds) ln -s "$file" . ;;
      *) [ -d "$file" ] || ln "$file" . 2> /dev/null || cp -P "$file" . ;;
    esac
  done
}

# How long any wait may last, in seconds: generous, since the sanitizer build on a machine busy
# with other work is slow. A wait ends as soon as what it waits for is there.
patience=120

# Runs the command until it succeeds; false when it has not within $patience seconds.
wait_until() {
  local end=$((SECONDS + patience))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

# The lines of a file that a program is writing, without the last one while it is unfinished.
complete_lines() {
  local line
  while IFS= read -r line; do printf '%s\n' "$line"; done < "$1"
}

# Sets window to a shown window titled exactly $1, other than the window $2 when given (one going
# away); false when there is none. A search fails too when a window it walks past goes away
# meanwhile, as windows do while a program starts: the callers try again.
window_shown() {
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx -- "${2:-}" | head -1)
  [ -n "$window" ]
}

# Waits for a shown window titled exactly $1 and sets window to it.
find_window() { wait_until window_shown "$1" || fail "no window titled '$1'"; }

program_ended() { ! kill -0 "$pid" 2>/dev/null; }

# Waits for the program to end after $1 (what should have ended it) and checks that its exit
# status is $2 (0 when not given).
wait_for_exit() {
  wait_until program_ended || fail "$1 did not end the program"
  wait "$pid"
  local status=$?
  pid=
  [ "$status" = "${2:-0}" ] || fail "exit status $status instead of ${2:-0}"
}

# Sets said to the game's complete lines on the debug output that match the pattern $1 after
# their "[Cantovar] ", which they are without.
read_game() {
  local line
  said=()
  while IFS= read -r line; do
    [[ $line == "[Cantovar] "$1 ]] && said+=("${line#"[Cantovar] "}")
  done < <(complete_lines err.txt)
}

game_said() { read_game "$1"; [ ${#said[@]} -ge "$2" ]; }

# Waits until the game has said the line $1 (after "[Cantovar] ") $2 times, once when not given:
# "ready" once its first frame is drawn, "left press" or "right release" in each frame that acts on
# that click, "key N" in each frame that takes a typed character.
wait_for_game() {
  wait_until game_said "$1" "${2:-1}" || fail "the game did not say '$1' (${2:-1} times)"
}

# Types the characters of $1 into the game's window, which has the keyboard, each once the game
# has taken the one before: a frame takes one character and the rest waiting is dropped. A
# carriage return is the Enter key, a backspace the Backspace key.
type_in_game() {
  local i key code taken
  for ((i = 0; i < ${#1}; i++)); do
    key=${1:i:1}
    printf -v code %d "'$key"
    read_game 'key *'
    taken=${#said[@]}
    case $key in
      $'\r') xdotool key Return ;;
      $'\b') xdotool key BackSpace ;;
      " ") xdotool key space ;;
      *) xdotool type -- "$key" ;;
    esac
    wait_until game_said 'key *' $((taken + 1)) || fail "the game did not take the key '$key'"
    [ "${said[taken]}" = "key $code" ] || fail "the game took ${said[taken]}, not the key '$key'"
  done
}

# Waits until the frame running when the game wrote its last line has ended (a file it writes is
# then complete, a picture it draws shown): a later frame takes a key that does nothing where the
# game is, at the top of its menus with no name being typed.
next_game_frame() { type_in_game x; }

# Clicks a mouse button in the game (1 left, 3 right) and waits for the frame that acts on it.
# That frame takes the map point under the pointer from the frame before: after a pointer move a
# frame must have run before the click (one that took a key typed after the move did).
click_in_game() {
  local event count
  case $1 in
    1) event="left press" ;;
    3) event="right release" ;;
  esac
  read_game "$event"
  count=${#said[@]}
  xdotool click "$1"
  wait_for_game "$event" $((count + 1))
}
