#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Every program (those of the run folder, and the build's tools given after it) answers -h and
# --help with its help on standard output and --version with its name and version, each with
# status 0, before it does anything else; Cantovar's help tells the configuration's keys and the
# folders in use; the chat client that finds no server says so in one line and exits with 1.
set -u
run=$1
shift
tools=("$@")
source "$(dirname "$(realpath "$0")")/common.sh"

fail() { echo "FAIL: $*"; exit 1; }

for path in "$run"/{Cantovar,CantovarEditor,NetChatServer,NetChatClient,NetUdpEcho,MeshFlight,ObjToD3U} \
            "${tools[@]}"; do
  program=$(basename "$path")
  for option in -h --help; do
    "$path" "$option" > out.txt 2> /dev/null || fail "$program $option ended with status $?"
    grep -q "^usage: $program" out.txt || fail "$program $option printed no usage: $(cat out.txt)"
  done
  "$path" --version > out.txt 2> /dev/null || fail "$program --version ended with status $?"
  grep -qx "$program [0-9]*\.[0-9]*\.[0-9]*" out.txt || fail "$program --version printed: $(cat out.txt)"
done
"$run/Cantovar" --help > out.txt
for key in WindowName WindowSizeX WindowSizeY DefaultFont DefaultFontSize ShowProfiler VSync MaxFps \
           Fullscreen LogFrames MailAddress FindPath Difficulty ReadableMap; do
  grep -q "^  $key " out.txt || fail "Cantovar --help does not tell the key $key"
done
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
echo "program test passed"
