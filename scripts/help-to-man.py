#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""Writes a program's manual page from a template and the program's own --help, so that the page's
options and configuration keys are always the ones the program tells.

    help-to-man.py TEMPLATE PAGE.gz VERSION DATE -- PROGRAM [ARGUMENT...]

runs PROGRAM ARGUMENT... (its --help), fills TEMPLATE (roff) and writes it compressed to PAGE.gz
(gzip -9n: the same bytes on every build). The template's placeholders:

    @VERSION@ @DATE@   the program's version and the date of its release
    @SYNOPSIS@         the usage line: "usage: NAME ARGUMENTS" (options in bold, the words
                       that stand for a value in italics)
    @OPTIONS@          every option of the usage line, -h/--help and --version (which every
                       program answers) included, with what the help says of it: the words after
                       the option and its value, up to the next ";", ". ", " (" or ")"
    @CONFIGURATION@    the help's block about the configuration file: its paragraph made of
                       text lines, and of "  Key   meaning" lines that become the keys' list

The help's lines "Shipped files: ...", "Your files: ...", "Your settings: ..." tell where the copy
that ran keeps its files; the page's FILES section tells the installed layout instead. An option
the help says nothing about is an error: the page would leave it unexplained.
"""
import gzip
import re
import subprocess
import sys

STANDARD_OPTIONS = {
    "-h": "prints the program's help, then exits",
    "--help": None,  # the same as -h
    "--version": "prints the program's name and version, then exits",
}
FOLDER_LINES = re.compile(r"^(Shipped files|Your files|Your settings): ")
KEY_LINE = re.compile(r"^  (\S+)\s+(.*)$")


def roff(text):
    """Text as roff shows it: backslashes and hyphens kept, no line read as a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def paragraphs(help_text):
    """The help's paragraphs, each a list of lines, without the lines about the folders in use."""
    blocks, block = [], []
    for line in help_text.splitlines():
        if FOLDER_LINES.match(line):
            continue
        if line.strip():
            block.append(line)
        elif block:
            blocks.append(block)
            block = []
    if block:
        blocks.append(block)
    return blocks


def usage(blocks):
    """The program's name and the words of its usage line."""
    first = blocks[0][0]
    if not first.startswith("usage: "):
        sys.exit(f"help-to-man: the help does not start with a usage line: {first!r}")
    words = first[len("usage: "):].split()
    return words[0], " ".join(words[1:])


def synopsis(name, arguments):
    def word(match):
        token = match.group(0)
        if token.startswith("-"):
            return "\\fB" + roff(token) + "\\fR"
        return "\\fI" + roff(token) + "\\fR"
    return "\\fB" + roff(name) + "\\fR " + re.sub(r"[^\s\[\]|]+", word, arguments)


def options(arguments):
    """The options of the usage line in order, each with the word for its value or ""."""
    tokens = re.findall(r"[^\s\[\]|]+", arguments)
    found = []
    for i, token in enumerate(tokens):
        if token.startswith("-"):
            value = tokens[i + 1] if i + 1 < len(tokens) and tokens[i + 1].isupper() else ""
            found.append((token, value))
    return found


def described(option, value, text):
    """What the help text says of the option: the words after it (and its value)."""
    pattern = r"(?:^|[\s(;])" + re.escape(option) + (r"\s+" + re.escape(value) if value else "") + \
        r":?\s+(.+?)(?=;\s|\.\s|\.$|\s\(|\)|$)"
    match = re.search(pattern, text)
    return match.group(1).strip() if match else None


def options_section(arguments, text):
    listed = options(arguments)
    for standard in ("-h", "--help", "--version"):
        if standard not in [o for o, _ in listed]:
            listed.append((standard, ""))
    lines = []
    for option, value in listed:
        if option in STANDARD_OPTIONS:
            meaning = STANDARD_OPTIONS[option]
            if meaning is None:
                continue
            if option == "-h":
                heading = "\\fB\\-h\\fR, \\fB\\-\\-help\\fR"
            else:
                heading = "\\fB" + roff(option) + "\\fR"
        else:
            meaning = described(option, value, text)
            if meaning is None:
                sys.exit(f"help-to-man: the help says nothing of the option {option}")
            heading = "\\fB" + roff(option) + "\\fR" + (" \\fI" + roff(value) + "\\fR" if value else "")
        lines += [".TP", heading, roff(meaning)]
    return "\n".join(lines)


def configuration_section(blocks):
    """The block that tells the configuration file, as paragraphs and lists of keys."""
    block = next((b for b in blocks if any("TLConfig.ini" in line for line in b)), None)
    if block is None:
        return "The program reads no configuration file."
    lines, text = [], []
    for line in block:
        key = KEY_LINE.match(line)
        if key:
            if text:
                lines += [".PP", roff(" ".join(text))]
                text = []
            lines += [".TP", "\\fB" + roff(key.group(1)) + "\\fR", roff(key.group(2))]
        else:
            text.append(line.strip())
    if text:
        lines += [".PP", roff(" ".join(text))]
    return "\n".join(lines)


def page(template, help_text, version, date):
    blocks = paragraphs(help_text)
    name, arguments = usage(blocks)
    # What the help says besides the usage line and the configuration: where the options are told.
    text = " ".join(line.strip() for b in blocks for line in b
                    if not line.startswith("usage: ") and not KEY_LINE.match(line))
    filled = {
        "@VERSION@": version,
        "@DATE@": date,
        "@SYNOPSIS@": synopsis(name, arguments),
        "@OPTIONS@": options_section(arguments, text),
        "@CONFIGURATION@": configuration_section(blocks),
    }
    for placeholder, value in filled.items():
        template = template.replace(placeholder, value)
    return template


def main(arguments):
    if len(arguments) < 6 or arguments[4] != "--":
        sys.exit(__doc__)
    template_file, output, version, date = arguments[:4]
    help_text = subprocess.run(arguments[5:], capture_output=True, text=True, check=True).stdout
    with open(template_file, encoding="utf-8") as f:
        text = page(f.read(), help_text, version, date)
    with open(output, "wb") as raw, gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as f:
        f.write(text.encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1:])
