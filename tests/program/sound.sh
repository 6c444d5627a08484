#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# The game's sound as SDL's disk audio output writes it to a file: on a small level where the
# player stands next to the one person of the one zone, winning that person is heard (samples that
# are not silence, the music being turned down to 0), and with Sound=0 the same game plays without
# a sound and opens no audio device (no file is written), nor does a simulation. No window: the
# game draws off screen.
set -u
run=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"

fail() { echo "FAIL: $*"; echo "--- debug output:"; tail -n 30 err.txt; exit 1; }

# Plays the small level in a fresh copy of the run folder $work/$1 with Sound=$1, until the game
# says the person's zone is taken (whatever the zone's name), and stops the game.
play_until_won() {
  mkdir "$work/$1" && cd "$work/$1" || exit 1
  copy_run_folder "$run"
  cp "$here/sound_level.txt" data/current.txt
  printf '[TLCoreEngine]\nWindowName=Cantovar Sound\n[Game]\nTitleScreen=0\nSound=%s\nMusicVolume=0\n' "$1" > TLConfig.ini
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$PWD/played.raw" ./Cantovar 2> err.txt &
  pid=$!
  wait_for_game 'news: You took *'
}

# Whether the samples (16-bit) written to the file $1 so far hold one louder than a hundredth of
# full scale.
heard() {
  python3 - "$1" <<'PYTHON'
import array, sys
samples = array.array("h")
data = open(sys.argv[1], "rb").read()
samples.frombytes(data[: len(data) // 2 * 2])
sys.exit(0 if any(abs(s) > 327 for s in samples) else 1)
PYTHON
}

play_until_won 1
wait_for_game 'sound through disk'
wait_for_game 'sound person-won.wav'
wait_for_game 'sound zone-taken.wav'
wait_until heard played.raw || fail "winning the person wrote no sound to the disk output"
kill "$pid"
wait "$pid"
pid=

play_until_won 0
wait_for_game 'sound off (Sound=0)'
kill "$pid"
wait "$pid"
pid=
! grep -q 'sound through\|sound person-won' err.txt || fail "Sound=0 played a sound"
[ ! -e played.raw ] || fail "Sound=0 opened the audio device"

mkdir "$work/simulation" && cd "$work/simulation" || exit 1
copy_run_folder "$run"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$PWD/played.raw" ./Cantovar --simulate 20 --level "$here/sound_level.txt" \
  --save saved.txt 2> err.txt || fail "the simulation failed"
[ ! -e played.raw ] || fail "a simulation opened the audio device"
echo "program test passed"
