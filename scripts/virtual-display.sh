#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Runs a command on a virtual X display of 1024 x 768 in true colour, for tests and benchmarks on
# a machine without a screen. The server must not reset when its last client goes: during a reset
# it drops clients that are connecting, and a program started at that moment finds no display.
exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"
