#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Every program (those of the run folder, and the build's tools given after it) answers -h and
# --help with its help on standard output and --version with its name and version, each with
# status 0, before it does anything else, and refuses an option it does not take with one line on
# standard error and status 2; the engine's libraries say nothing on standard error unless the
# debug output is asked for (TESSALOOM_DEBUG_OUTPUT=1, or --verbose); Cantovar's help tells the
# configuration's keys and the folders in use; the chat client that finds no server says so in
# one line and exits with 1; the game plays a headless simulation.
set -u
run=$1
shift
tools=("$@")
source "$(dirname "$(realpath "$0")")/common.sh"

fail() { echo "FAIL: $*"; exit 1; }

unset TESSALOOM_DEBUG_OUTPUT
for path in "$run"/{Cantovar,CantovarEditor,NetChatServer,NetChatClient,NetUdpEcho,MeshFlight,ObjToD3U,HelloTessaloom,SpritesAndInput} \
            "${tools[@]}"; do
  program=$(basename "$path")
  for option in -h --help; do
    "$path" "$option" > out.txt 2> /dev/null || fail "$program $option ended with status $?"
    grep -q "^usage: $program" out.txt || fail "$program $option printed no usage: $(cat out.txt)"
  done
  "$path" --version > out.txt 2> err.txt || fail "$program --version ended with status $?"
  grep -qx "$program [0-9]*\.[0-9]*\.[0-9]*" out.txt || fail "$program --version printed: $(cat out.txt)"
  [ ! -s err.txt ] || fail "$program --version wrote on standard error: $(head -n 3 err.txt)"
  for option in --bogus -x --record=x; do
    "$path" "$option" > out.txt 2> err.txt
    status=$?
    [ "$status" = 2 ] || fail "$program $option ended with status $status"
    [ "$(wc -l < err.txt)" = 1 ] || fail "$program $option did not say one line: $(cat err.txt)"
    grep -qx "$program: unknown option $option ($program --help tells what it takes)" err.txt ||
      fail "$program $option said: $(cat err.txt)"
    [ ! -s out.txt ] || fail "$program $option wrote on standard output: $(cat out.txt)"
  done
done
# The arguments a program does not take are refused as its unknown options are.
# Playing together: a port out of range, no host, both roles, an argument beside --join.
for arguments in "Cantovar level.txt" "MeshFlight a.d3u b.d3u" "NetChatServer 1 2" "Cantovar --replay" \
                 "Cantovar --host 65536" "Cantovar --join :27960" "Cantovar --join h:0" "Cantovar --host --join h" \
                 "Cantovar --join h x" "Cantovar --host 1 2"; do
  # shellcheck disable=SC2086
  "$run"/$arguments > /dev/null 2> err.txt
  status=$?
  [ "$status" = 2 ] || fail "$arguments ended with status $status"
  [ "$(wc -l < err.txt)" = 1 ] || fail "$arguments did not say one line: $(cat err.txt)"
done
# The libraries' lines are the debug output's: there when asked for.
TESSALOOM_DEBUG_OUTPUT=1 "$run/Cantovar" --version > /dev/null 2> err.txt
grep -qx "Viz TLReport Starts" err.txt || fail "TESSALOOM_DEBUG_OUTPUT=1 brought no library lines: $(cat err.txt)"
"$run/Cantovar" --verbose --version > /dev/null 2> err.txt
grep -qx "Viz TLReport Closed Normally" err.txt || fail "--verbose brought no library lines: $(cat err.txt)"
"$run/Cantovar" --help > out.txt
for key in WindowName WindowSizeX WindowSizeY DefaultFont DefaultFontSize ShowProfiler ProfilerPosition DebugMenuPosition VSync MaxFps \
           Fullscreen FixedFrame UiScale LogFrames MailAddress FindPath Difficulty ReadableMap ReadableMessages Sound EffectsVolume MusicVolume TitleScreen; do
  grep -q "^  $key " out.txt || fail "Cantovar --help does not tell the key $key"
done
grep -q -- "--host \[PORT\].*(27960)" out.txt || fail "Cantovar --help does not tell --host and its port"
for folders in "Shipped files" "Your files" "Your settings"; do
  grep -q "^$folders: /" out.txt || fail "Cantovar --help does not tell '$folders'"
done

# A port nothing listens on: bound, then let go.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$run/NetChatClient" 127.0.0.1 "$port" < /dev/null > out.txt 2> err.txt
status=$?
[ "$status" = 1 ] || fail "NetChatClient without a server ended with status $status"
[ "$(grep -c '^NetChatClient: ' err.txt)" = 1 ] || fail "NetChatClient did not say once why it ended: $(cat err.txt)"
grep -qx "NetChatClient: cannot connect to 127.0.0.1:$port" err.txt || fail "unclear message: $(cat err.txt)"
! grep -q "Socket invalid" err.txt || fail "NetChatClient polled its closed socket"
# --simulate plays with no window and saves the same game at any frame rate; a bad option is one
# line and status 2.
level="$run/data/level1.txt"
for fps in 15 1000; do
  "$run/Cantovar" --simulate 30 --fps $fps --seed 5 --level "$level" --save "sim$fps.sav" 2> err.txt ||
    fail "Cantovar --simulate at $fps frames a second ended with status $?: $(cat err.txt)"
done
cmp -s sim15.sav sim1000.sav || fail "--simulate saved another game at 1000 frames a second than at 15"
"$run/Cantovar" --simulate 30 --fps fast --save x.sav 2> err.txt
status=$?
[ "$status" = 2 ] || fail "Cantovar --simulate with a bad --fps ended with status $status"
[ "$(grep -c '^Cantovar: ' err.txt)" = 1 ] || fail "Cantovar --simulate did not say once what was wrong: $(cat err.txt)"
[ ! -e x.sav ] || fail "Cantovar --simulate with a bad option saved a game"
echo "program test passed"
