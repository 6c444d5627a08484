#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# What a distribution ships beside the programs, as the game's install component lays it out: the
# desktop entries pass desktop-file-validate and name the window's class; the AppStream metainfo
# passes appstreamcli (alone, and with the desktop entry and icons it names); the icon is there at
# every size of the hicolor theme and as SVG; the manual pages render with man and tell every
# option and configuration key the programs' --help tells; the copyright file holds the licence.
set -u
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"

fail() { echo "FAIL: $*"; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > install.log || fail "the install failed: $(tail -n 5 install.log)"
share=$prefix/share
id=io.github.tessaloom.Cantovar

# Desktop entries: valid, starting an installed program, naming the window's class, which is the
# program's file name.
for entry in "$id" "${id}Editor"; do
  file=$share/applications/$entry.desktop
  [ -f "$file" ] || fail "no desktop entry $entry"
  desktop-file-validate "$file" > validate.txt 2>&1 || fail "$entry: $(cat validate.txt)"
  program=$(sed -n 's/^Exec=//p' "$file")
  [ -x "$prefix/bin/$program" ] || fail "$entry starts '$program', which is not installed"
  grep -qx "StartupWMClass=$program" "$file" || fail "$entry does not name the window class $program"
  grep -qx "Icon=$id" "$file" || fail "$entry has not the game's icon"
done

# AppStream: the metainfo alone, and the installed tree it describes (desktop entry, icons).
metainfo=$share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" > appstream.txt 2>&1 || fail "metainfo: $(cat appstream.txt)"
appstreamcli validate-tree --no-net "$prefix" > appstream.txt 2>&1 || fail "installed tree: $(cat appstream.txt)"
version=$("$prefix/bin/Cantovar" --version 2> /dev/null | cut -d' ' -f2)
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

# Icons: a PNG picture of each size, and the SVG picture.
for side in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${side}x$side/apps/$id.png
  [ -f "$icon" ] || fail "no icon of $side pixels"
  read -r width height < <(python3 -c "import struct, sys
data = open(sys.argv[1], 'rb').read(24)
assert data[:8] == b'\x89PNG\r\n\x1a\n'
print(*struct.unpack('>II', data[16:24]))" "$icon") || fail "the icon of $side pixels is no PNG picture"
  [ "$width x $height" = "$side x $side" ] || fail "the icon of $side pixels is $width x $height"
done
python3 -c "import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
assert root.tag == '{http://www.w3.org/2000/svg}svg' and len(root) > 0" "$share/icons/hicolor/scalable/apps/$id.svg" ||
  fail "the scalable icon is no SVG picture"

# Manual pages: rendered without a warning, with every option of the usage line and every key.
export MANWIDTH=200
for page in man6/Cantovar.6 man6/CantovarEditor.6 man1/ObjToD3U.1; do
  file=$share/man/$page.gz
  [ -f "$file" ] || fail "no manual page $page"
  man --warnings -l "$file" > page.txt 2> warnings.txt || fail "man cannot render $page"
  [ -s warnings.txt ] && fail "$page: $(cat warnings.txt)"
  program=${page#*/}
  program=${program%.*}
  grep -q "^NAME" page.txt && grep -q "^ *$program - " page.txt || fail "$page has no name line"
  "$prefix/bin/$program" --help > help.txt 2> /dev/null
  for option in $(sed -n '1s/^usage: [^ ]*//p' help.txt | grep -o -- '--*[a-z][a-z-]*') -h --help --version; do
    grep -qE "^ +(-h, )?$option( [A-Z]+)?( |,|$)" page.txt || fail "$page does not tell the option $option"
  done
  while read -r key _; do
    grep -qE "^ +$key( |$)" page.txt || fail "$page does not tell the key $key"
  done < <(grep -E '^  [A-Za-z]' help.txt)
done
grep -qF "/usr/games/Cantovar" <(man -l "$share/man/man6/Cantovar.6.gz" 2> /dev/null) ||
  fail "Cantovar(6) does not say where the package installs the game"

# The licence, for each package's documentation folder.
for package in cantovar libtessaloom-dev; do
  copyright=$share/doc/$package/copyright
  grep -qx "License: Zlib" "$copyright" && grep -qF "This software is provided 'as-is'" "$copyright" ||
    fail "share/doc/$package/copyright does not hold the licence"
  zcat "$share/doc/$package/changelog.gz" | head -n 1 | grep -q "^$package ($version)" ||
    fail "share/doc/$package/changelog.gz does not start with $package $version"
done
echo "distribution files test passed"
