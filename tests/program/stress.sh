#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Runs the whole-program tests (the tests named Program...) of a build folder again and again
# while busy processes load the cores, as on a machine where others build at the same time: each
# test must pass every run. Starts a virtual X display when there is none.
#
# usage: tests/program/stress.sh BUILD_FOLDER [RUNS [BUSY_PROCESSES]]   (20 runs, 6 processes)
set -u
build=$(realpath "$1")
runs=${2:-20}
load=${3:-6}
root=$(realpath "$(dirname "$0")/../..")
if [ -z "${DISPLAY:-}" ]; then
  exec "$root/scripts/virtual-display.sh" "$0" "$build" "$runs" "$load"
fi
export TESSALOOM_NO_DIALOG=1 SDL_NO_SIGNAL_HANDLERS=1
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$root/tests/lsan.supp

busy=()
trap '[ ${#busy[@]} -gt 0 ] && kill "${busy[@]}" 2>/dev/null' EXIT
trap 'exit 130' INT TERM
for _ in $(seq "$load"); do
  yes > /dev/null &
  busy+=($!)
done
ctest --test-dir "$build" -R '^Program' --repeat until-fail:"$runs" --output-on-failure
