#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Installs what is missing, builds, and runs the whole test suite, then again under
# AddressSanitizer and UndefinedBehaviorSanitizer. Starts a virtual X display when there is none.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${TL_IN_XVFB:-}" ]; then
  exec env TL_IN_XVFB=1 scripts/virtual-display.sh "$0" "$@"
fi
export TESSALOOM_NO_DIALOG=1 SDL_NO_SIGNAL_HANDLERS=1

build_and_test() {  # folder, extra cmake options...
  local folder=$1; shift
  cmake -S . -B "$folder" -G Ninja "$@" > /dev/null
  cmake --build "$folder" -j2
  ctest --test-dir "$folder" --output-on-failure -j2
}

build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTL_SANITIZE=ON
