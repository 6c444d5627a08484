#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""Gives every source file of the tree its two licence lines, at the top:

    // SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
    // SPDX-License-Identifier: Zlib

written in the comment of the file's kind (C++, CMake, shell, Python, pkg-config, desktop entries,
ini, suppression and dictionary files, XML, manual page sources). A line that is already there is
left alone, so the script can run again at any time (after a merge, say) and only adds what is
missing. A shebang or an XML declaration stays the first line. Data files whose format has no
comments (levels, key menus, journals, pictures) are not touched: LICENSE at the root covers them.

    scripts/license-headers.py [TREE]           adds the missing lines
    scripts/license-headers.py --check [TREE]   lists the files that lack them; status 1 if any

The files are those git knows in TREE (tracked, or new and not ignored), or without git every file
outside the build folders.
"""
import os
import subprocess
import sys

COPYRIGHT = "SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors"
LICENCE = "SPDX-License-Identifier: Zlib"

# (how the file's name ends, comment opening, comment closing); the first match counts.
KINDS = [
    (".cpp", "// ", ""), (".h", "// ", ""), (".c", "// ", ""),
    ("CMakeLists.txt", "# ", ""), (".cmake", "# ", ""), (".cmake.in", "# ", ""),
    (".sh", "# ", ""), (".py", "# ", ""),
    (".pc.in", "# ", ""), (".desktop", "# ", ""), (".supp", "# ", ""), (".dict", "# ", ""),
    (".ini", "; ", ""),
    (".xml", "<!-- ", " -->"), (".xml.in", "<!-- ", " -->"),
    (".1.in", '.\\" ', ""), (".6.in", '.\\" ', ""),
]
SKIPPED_FOLDERS = {".git", "corpus"}


def comment_of(path):
    """The comment's opening and closing for the file, or None when it is not a source file."""
    name = os.path.basename(path)
    for ending, opening, closing in KINDS:
        if name.endswith(ending):
            return opening, closing
    if "." not in name:
        try:
            with open(path, "rb") as f:
                first = f.readline()
        except OSError:
            return None
        if first.startswith(b"#!") and (b"sh" in first or b"python" in first):
            return "# ", ""
    return None


def tree_files(tree):
    try:
        listed = subprocess.run(["git", "-C", tree, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                capture_output=True, check=True).stdout
        return sorted({os.path.join(tree, p) for p in listed.decode().split("\0") if p})
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, subfolders, names in os.walk(tree):
            subfolders[:] = [s for s in subfolders if s not in SKIPPED_FOLDERS and not s.startswith("build")]
            files += [os.path.join(folder, n) for n in names]
        return sorted(files)


def missing_lines(text, opening):
    """The licence lines that the file's first lines lack. A licence line naming another licence
    counts (a file under terms of its own keeps them)."""
    top = [line.strip() for line in text.splitlines()[:10]]
    return [line for line in (COPYRIGHT, LICENCE)
            if not any(t.startswith(opening + line.split(":")[0] + ":") for t in top)]


def with_lines(text, opening, closing):
    """The text with the missing licence lines added after its shebang or XML declaration."""
    lines = text.splitlines(keepends=True)
    keep = 1 if lines and (lines[0].startswith("#!") or lines[0].startswith("<?xml")) else 0
    added = "".join(opening + line + closing + "\n" for line in missing_lines(text, opening))
    return "".join(lines[:keep]) + added + "".join(lines[keep:])


def main(arguments):
    check = "--check" in arguments
    trees = [a for a in arguments if a != "--check"]
    tree = os.path.abspath(trees[0] if trees else os.path.join(os.path.dirname(__file__), ".."))
    lacking = []
    for path in tree_files(tree):
        comment = comment_of(path) if os.path.isfile(path) and not os.path.islink(path) else None
        if comment is None:
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if not missing_lines(text, comment[0]):
            continue
        lacking.append(os.path.relpath(path, tree))
        if not check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(with_lines(text, *comment))
    if check:
        for path in lacking:
            print(f"{path}: no licence lines (scripts/license-headers.py adds them)")
        return 1 if lacking else 0
    print(f"licence lines added to {len(lacking)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
