#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Installs what is missing, builds, and starts the game from its run-time folder.
# ./run.sh editor starts the level editor instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2
program=Cantovar
[ "${1:-}" = "editor" ] && program=CantovarEditor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the game runs but nothing is shown."
  echo "Run it on a desktop, or in a virtual one: xvfb-run -a ./run.sh"
fi
cd build/run
exec "./$program"
