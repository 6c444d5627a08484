#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Installs what is missing, builds what the game needs, and starts the game from its run-time
# folder. ./run.sh editor starts the level editor instead. The tests, benchmarks, tools and
# examples are left to ./test.sh (or cmake --build build).
set -euo pipefail
cd "$(dirname "$0")"
program=Cantovar
[ "${1:-}" = "editor" ] && program=CantovarEditor
scripts/install-deps.sh
if [ ! -e "build/run/$program" ]; then
  echo "First build of the game: about 2 to 3 minutes on a machine with 2 cores, longer when it is busy."
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target game -j2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the game runs but nothing is shown."
  echo "Run it on a desktop, or in a virtual one: xvfb-run -a ./run.sh"
fi
cd build/run
exec "./$program"
