#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""Prints which folders of the tree include which, with the number of #include lines behind each
arrow, and the number of extern declarations in each game header.

A folder is a file's directory below the tree's root (engine/core, game/play, ...); includes of
the same folder are left out. Run from anywhere: scripts/include-graph.py"""
import collections
import pathlib
import re

root = pathlib.Path(__file__).resolve().parent.parent
skip = {"build", "build-sanitize", ".git"}
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources():
    for path in sorted(root.rglob("*")):
        parts = path.relative_to(root).parts
        if parts[0] in skip or path.suffix not in {".h", ".cpp"}:
            continue
        yield path


def folder(relative):
    return str(pathlib.PurePosixPath(relative).parent)


arrows = collections.Counter()
for path in sources():
    here = folder(path.relative_to(root).as_posix())
    for target in include.findall(path.read_text(errors="replace")):
        if (root / target).exists() and folder(target) != here:
            arrows[here, folder(target)] += 1

print("include graph (from -> to: #include lines)")
for (source, target), count in sorted(arrows.items()):
    print(f"  {source} -> {target}: {count}")

print("extern declarations per game header")
total = 0
for path in sources():
    relative = path.relative_to(root).as_posix()
    if relative.startswith("game/") and path.suffix == ".h":
        count = len(re.findall(r"^\s*extern\b", path.read_text(), re.M))
        total += count
        if count:
            print(f"  {relative}: {count}")
print(f"  total: {total}")
