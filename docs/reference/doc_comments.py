#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""Doxygen's input filter for the engine's public headers (FILTER_PATTERNS in Doxyfile.in).

The headers are documented with plain // comments, as the rest of the tree. This hands Doxygen
the same header with those comments as its own: the comment at the top of the file (after the
licence lines) describes the file, a comment on lines of its own the declaration below it, and a
comment after a declaration that declaration. Line numbers stay as they are. Characters that mean
something to Doxygen in a comment (<, >, %) are kept as text.
"""
import re
import sys

COMMENT = re.compile(r"^(\s*)//(.*)$")
TRAILING = re.compile(r"^(.*?\S)(\s+)//(?!/)(.*)$")


def text(comment):
    return re.sub(r"([<>%])", r"\\\1", comment)


def filtered(lines):
    out = []
    heading = True  # still in the comment lines at the top of the file
    trailing_column = None  # where the comment after the previous line's code started
    for line in lines:
        if "SPDX-" in line:
            out.append("")
            continue
        whole = COMMENT.match(line)
        after = None if whole else TRAILING.match(line)
        if whole and heading:
            if out and all(o == "" for o in out):
                out[-1] = "/// \\file"  # on the licence's blank line: the text below is the file's
            out.append("///" + text(whole.group(2)))
        elif whole and trailing_column == len(whole.group(1)):
            # A trailing comment going on below, lined up with it.
            out.append(whole.group(1) + "///<" + text(whole.group(2)))
            continue
        elif whole:
            out.append(whole.group(1) + "///" + text(whole.group(2)))
        elif after and not after.group(1).lstrip().startswith("#") and after.group(3).strip():
            out.append(after.group(1) + after.group(2) + "///<" + text(after.group(3)))
            trailing_column = len(after.group(1)) + len(after.group(2))
            heading = False
            continue
        else:
            out.append(line)
        heading = heading and (whole is not None or not line.strip())
        trailing_column = None
    return out


def main():
    with open(sys.argv[1], encoding="utf-8") as header:
        lines = header.read().split("\n")
    sys.stdout.write("\n".join(filtered(lines)))


if __name__ == "__main__":
    main()
