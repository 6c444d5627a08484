#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""How fast the game starts and how much memory it holds while it plays.

Starts the program (build/run/Cantovar unless told otherwise) several times from its run-time
folder and times each start from the moment it is started to its "[Cantovar] ready" line, the
first frame of the level drawn. After the last start it lets the level play for a few seconds and
reads the memory the process holds (VmRSS), the most it held (VmHWM), and the two parts of what it
holds: its own (RssAnon) and pages of files, mostly shared libraries (RssFile). Prints the median,
each run's figure, the time of every debug line of the last start, and the machine's load average
before and after, since on a busy machine the times grow.

Needs a display: run it under scripts/virtual-display.sh.
"""
import argparse
import os
import statistics
import subprocess
import sys
import threading
import time


def load_average():
    with open("/proc/loadavg") as file:
        return " ".join(file.read().split()[:3])


def memory(pid):
    figures = {}
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM", "RssAnon", "RssFile"):
                figures[key] = int(value.split()[0]) / 1024
    return figures


def start(program, folder, play_seconds):
    """Seconds to the ready line, the debug lines with their times, and the memory after play."""
    env = dict(os.environ, TESSALOOM_DEBUG_OUTPUT="1", TESSALOOM_NO_DIALOG="1", SDL_NO_SIGNAL_HANDLERS="1")
    began = time.monotonic()
    process = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, errors="replace")
    lines, ready = [], None
    try:
        for line in process.stderr:
            now = time.monotonic() - began
            lines.append((now, line.rstrip("\n")))
            if line.startswith("[Cantovar] ready"):
                ready = now
                break
        if ready is None:
            raise SystemExit(f"{program} ended without a ready line:\n" + "\n".join(text for _, text in lines))
        figures = {}
        if play_seconds > 0:
            # Keep reading the debug output so the program never waits on a full pipe.
            threading.Thread(target=process.stderr.read, daemon=True).start()
            time.sleep(play_seconds)
            figures = memory(process.pid)
        return ready, lines, figures
    finally:
        process.terminate()
        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--program", default=os.path.join(here, "..", "build", "run", "Cantovar"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--play", type=float, default=10, help="seconds of play before the memory is read")
    arguments = parser.parse_args()
    program = os.path.abspath(arguments.program)
    folder = os.path.dirname(program)

    load_before = load_average()
    times = []
    for run in range(arguments.runs):
        last = run == arguments.runs - 1
        ready, lines, figures = start(program, folder, arguments.play if last else 0)
        times.append(ready)
        print(f"run {run + 1}: first frame after {ready * 1000:.0f} ms")
    print("debug lines of the last start:")
    for at, text in lines:
        print(f"  {at * 1000:7.1f} ms  {text}")
    print(f"first frame: median {statistics.median(times) * 1000:.0f} ms of {len(times)} starts")
    for key, value in figures.items():
        print(f"{key} after {arguments.play:g} s of play: {value:.1f} MB")
    print(f"load average before: {load_before}; after: {load_average()}")


if __name__ == "__main__":
    sys.exit(main())
