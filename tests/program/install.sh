#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# The game installed as a Linux user gets it. `cmake --install` to a fresh prefix gives the
# programs in bin/ finding the versioned libraries of lib/ through their run path, each library
# depending on what it uses (only the dialog's library on GTK and libdw), the shipped files in
# share/cantovar/, and nothing that names the folders of the build (distribution.sh checks the
# desktop entries, icons, metainfo and manual pages). The install is then made read only and the
# installed Cantovar started from another folder, with HOME and the XDG folders in the work folder
# (the window's title comes from the player's TLConfig.ini): its window has the class its desktop
# entry names and the game's icon; it draws the shipped start level without a missing file, writes the
# player's start level and a game saved through the game menu into $XDG_DATA_HOME/cantovar, and,
# once that folder is read only too, names the failed save on the HUD's bottom line, without the
# report dialog.
# $3: "sanitized" for a build with the sanitizers, whose checks keep the source files' full names
# in the code: the test then leaves out the search for the build's folders.
set -u
build=$(realpath "$1")
tree=$(realpath "$2")
sanitized=${3:-}
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; chmod -R u+w "$work"; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; [ -f err.txt ] && echo "--- debug output:" && tail -n 30 err.txt; exit 1; }

# Runs a command as a user without the right to write where the permissions forbid it: as root
# the permissions stop nothing unless that right is dropped. The command takes the place of the
# shell that runs this, so that the process started in the background is the program itself (the
# one the exit trap stops when the test fails).
as_player() {
  if [ "$(id -u)" = 0 ]; then exec setpriv --bounding-set=-dac_override,-dac_read_search -- "$@"; else exec "$@"; fi
}

runpath() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p'; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > install.log || fail "the install failed: $(tail -n 5 install.log)"

# The layout.
for file in bin/Cantovar bin/CantovarEditor bin/ObjToD3U share/cantovar/TLConfig.ini share/cantovar/data/current.txt \
  share/cantovar/data/menu3.csv share/cantovar/images/worker01.tga share/cantovar/images/file.tga \
  share/cantovar/sounds/person-won.wav share/cantovar/sounds/play-music.wav; do
  [ -f "$prefix/$file" ] || fail "no $file"
done
for program in Cantovar CantovarEditor ObjToD3U; do
  [ "$(runpath "$prefix/bin/$program")" = '$ORIGIN/../lib' ] || fail "bin/$program runs with: $(runpath "$prefix/bin/$program")"
done
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }
desktop='libgtk|libgdk|libdw|libelf'
for library in Report ReportDialog Config Display Font DebugMenu Profiler Path Network; do
  file=$prefix/lib/libTL$library.so.1
  [ -f "$file" ] || fail "no lib/libTL$library.so.1"
  readelf -d "$file" | grep -q "(SONAME).*\[libTL$library.so.1\]" || fail "lib/libTL$library.so.1 names itself otherwise"
  [ "$(runpath "$file")" = '$ORIGIN' ] || fail "lib/libTL$library.so.1 runs with: $(runpath "$file")"
  if [ "$library" != ReportDialog ]; then
    needed "$file" | grep -qE "^($desktop)" && fail "lib/libTL$library.so.1 needs the desktop: $(needed "$file" | tr '\n' ' ')"
  fi
done
needed "$prefix/lib/libTLReportDialog.so.1" | grep -q '^libgtk-3' || fail "the dialog's library does not need GTK"
needed "$prefix/lib/libTLNetwork.so.1" | grep -qE '^lib(SDL|epoxy|GL|freetype)' &&
  fail "TLNetwork needs libraries it does not use: $(needed "$prefix/lib/libTLNetwork.so.1" | tr '\n' ' ')"
if [ -z "$sanitized" ]; then
  leaks=$(grep -rlF "$tree" "$prefix")
  [ -z "$leaks" ] || fail "installed files name $tree: $leaks"
fi

# The installed game, read only, started from elsewhere.
chmod -R a-w "$prefix"
touch "$work/installed"
export HOME=$work/home XDG_DATA_HOME=$work/data-home XDG_CONFIG_HOME=$work/config-home
players=$XDG_DATA_HOME/cantovar
mkdir -p "$HOME" "$XDG_CONFIG_HOME/cantovar" elsewhere
printf '[TLCoreEngine]\nWindowName=Cantovar Install Test\nWindowSizeX=800\nWindowSizeY=600\n[Game]\nTitleScreen=0\n' \
  > "$XDG_CONFIG_HOME/cantovar/TLConfig.ini"
cd elsewhere
as_player "$prefix/bin/Cantovar" 2> err.txt &
pid=$!
find_window "Cantovar Install Test"
class=$(xprop -id "$window" WM_CLASS) || fail "the window has no class"
entry=$prefix/share/applications/io.github.tessaloom.Cantovar.desktop
[[ $class == *"\"$(sed -n 's/^StartupWMClass=//p' "$entry")\"" ]] || fail "the window's class ($class) is not the one $entry names"
xprop -id "$window" _NET_WM_ICON | head -n 1 | grep -qF 'Icon (64 x 64)' || fail "the window shows no icon of its own"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
wait_for_game ready
# The camera is on the avatar from the second frame on.
next_game_frame
next_game_frame

# Reads the window back into picture.txt and sets $1 to the last number of its line $1 there.
look() {
  local fields
  xwd -silent -id "$window" > shot.xwd && python3 "$here/game_picture.py" shot.xwd > picture.txt ||
    fail "cannot read the window back"
  read -r -a fields < <(grep "^$1 " picture.txt)
  printf -v "$1" %s "${fields[-1]}"
}
look figures
[ "$figures" -gt 200 ] || fail "no figures on the screen ($figures pixels)"
look grid
[ "$grid" -gt 300 ] || fail "no map grid on the screen ($grid pixels)"
grep -E 'File not found|Cannot load' err.txt && fail "a shipped file was not found"
[ -s "$players/current.txt" ] || fail "the start level was not written to $players"

# A game saved through the game menu.
save=$(python3 "$here/menu_keys.py" "$prefix/share/cantovar/data/menu3.csv" 2 | tr -d '\n') ||
  fail "the game menu has no save command"
type_in_game "${save}installed.sav"$'\r'
next_game_frame
head -c 9 "$players/installed.sav" | grep -q '^complete;' || fail "no saved game in $players"
changed=$(find "$prefix" -newer "$work/installed")
[ -z "$changed" ] || fail "the game wrote into its install: $changed"

# The player's folder read only: the save fails and the HUD's bottom line (above the people bar
# while playing) says why. The entry offers the last name: one more character makes another.
look line
before=$line
chmod a-w "$players"
type_in_game "${save}2"$'\r'
next_game_frame
grep -qF "[Cantovar] Cannot save $players/installed.sav2: Permission denied" err.txt ||
  fail "the failed save was not told"
look line
[ "$line" -gt $((before + 40)) ] || fail "the HUD's bottom line shows no text ($before pixels before, $line after)"
grep -q 'Error Automatically Skipped' err.txt && fail "a report went to the dialog"

xdotool key Escape
wait_for_exit Escape
echo "install program test passed"
