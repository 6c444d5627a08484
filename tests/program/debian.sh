#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# The Debian packages, installed into this machine's /usr by apt and purged again. cpack makes
# libtessaloom1, libtessaloom-dev and cantovar from the build; apt-get installs the three files;
# the installed game, started from PATH in another folder with a fresh HOME, opens its window
# (with the class its desktop entry names and an icon of its own), draws the start level and
# saves a game through the game menu into ~/.local/share/cantovar; the example game hello, as the
# development package ships it beside the guide, builds against that package alone; apt-get purge then
# leaves no file of the packages behind. Whatever happens, the packages are purged at the end.
#
# It changes the machine's /usr, so it runs only as root, and not at all when one of the packages
# is installed already (it would replace what someone installed): it then says why and is
# skipped (status 77).
set -u
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
packages=(cantovar libtessaloom-dev libtessaloom1)

installed() { dpkg-query -W -f='${db:Status-Status}\n' "$1" 2> /dev/null | grep -qx installed; }

[ "$(id -u)" = 0 ] || { echo "SKIPPED: installs into /usr: only as root"; exit 77; }
command -v apt-get > /dev/null || { echo "SKIPPED: no apt-get"; exit 77; }
for package in "${packages[@]}"; do
  if dpkg-query -W "$package" > /dev/null 2>&1; then
    echo "SKIPPED: $package is on this machine already (dpkg-query -W $package); the test would replace it"
    exit 77
  fi
done

source "$here/common.sh"
apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=120 "$@" > "$work/apt.log" 2>&1
}
purge() {
  local present=()
  for package in "${packages[@]}"; do dpkg-query -W "$package" > /dev/null 2>&1 && present+=("$package"); done
  [ ${#present[@]} -eq 0 ] || apt_get purge "${present[@]}"
}
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; cd /; purge; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for log in *.log err.txt; do [ -f "$log" ] && echo "--- $log:" && tail -n 20 "$log"; done; exit 1; }

# The packages, made as the README tells, but compressed with gzip rather than xz: the same
# files, made in half the time. apt reads them as its own user.
cpack --config "$build/CPackConfig.cmake" -B "$work/debs" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip > cpack.log 2>&1 || fail "cpack failed"
chmod 755 "$work" "$work/debs"
debs=("$work"/debs/*.deb)
[ ${#debs[@]} = 3 ] || fail "cpack made ${#debs[@]} packages: ${debs[*]}"
apt_get install --no-install-recommends "${debs[@]}" || fail "apt-get cannot install the packages"
for package in "${packages[@]}"; do
  installed "$package" || fail "$package is not installed"
  dpkg -L "$package" >> files.txt
done

# Installed as Debian lays out games, found by the loader without a run path.
for program in /usr/games/Cantovar /usr/games/CantovarEditor /usr/bin/ObjToD3U; do
  [ -x "$program" ] || fail "no $program"
  readelf -d "$program" | grep -qE 'R(UN)?PATH' && fail "$program has a run path"
  ldd "$program" | grep -q 'not found' && fail "$program misses libraries: $(ldd "$program" | grep 'not found')"
done

# The game as a player starts it: from PATH, elsewhere, with a home of its own.
export HOME=$work/home PATH=/usr/local/games:/usr/games:$PATH
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME/.config/cantovar" elsewhere
printf '[TLCoreEngine]\nWindowName=Cantovar Package Test\n[Game]\nTitleScreen=0\n' > "$HOME/.config/cantovar/TLConfig.ini"
cd elsewhere
Cantovar 2> err.txt &
pid=$!
find_window "Cantovar Package Test"
class=$(xprop -id "$window" WM_CLASS) || fail "the window has no class"
entry=/usr/share/applications/io.github.tessaloom.Cantovar.desktop
[[ $class == *"\"$(sed -n 's/^StartupWMClass=//p' "$entry")\"" ]] || fail "the window's class ($class) is not the one $entry names"
xprop -id "$window" _NET_WM_ICON | head -n 1 | grep -qF 'Icon (64 x 64)' || fail "the window shows no icon of its own"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
wait_for_game ready
save=$(python3 "$here/menu_keys.py" /usr/share/cantovar/data/menu3.csv 2 | tr -d '\n') || fail "the game menu has no save command"
type_in_game "${save}packaged.sav"$'\r'
next_game_frame
head -c 9 "$HOME/.local/share/cantovar/packaged.sav" | grep -q '^complete;' || fail "no saved game in ~/.local/share/cantovar"
xdotool key Escape
wait_for_exit Escape
cd "$work"

# A game of one's own on the installed engine, found where the system keeps packages: the example
# the development package ships with its guide.
docs=/usr/share/doc/tessaloom
grep -qx "$docs/guide.md" files.txt || fail "libtessaloom-dev has no guide"
cmake -S "$docs/examples/hello" -B hello -G Ninja > configure.log 2>&1 || fail "find_package(Tessaloom) failed"
config=$(grep -x "/usr/lib/.*cmake/Tessaloom/TessaloomConfig.cmake" files.txt)
grep -qx "Tessaloom_DIR:PATH=${config%/*}" hello/CMakeCache.txt || fail "the engine was not found in ${config%/*}"
cmake --build hello > build.log 2>&1 || fail "the example did not build against the package"
display=$(ldd hello/HelloTessaloom | sed -n 's/^\s*libTLDisplay.so.1 => \(\S*\).*/\1/p')
[ -n "$display" ] && [ "$(realpath "$display")" = "$(realpath "$(grep '/libTLDisplay.so.1$' files.txt)")" ] ||
  fail "the example does not use the installed engine: $(ldd hello/HelloTessaloom | grep libTL)"
pkg-config --libs tessaloom > pkgconfig.log 2>&1 || fail "pkg-config does not know the installed engine"

# Purged, nothing of the packages stays.
apt_get purge "${packages[@]}" || fail "apt-get cannot purge the packages"
left=$(sort -u files.txt | while read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  [ -d "$path" ] && [ -n "$(dpkg -S "$path" 2> /dev/null)" ] && continue  # a folder other packages share
  echo "$path"
done)
[ -z "$left" ] || fail "left behind by the purge: $left"
echo "Debian package test passed"
