#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# The engine as a package for other games. An install to a staging prefix holds the public
# headers (none of the private or test ones), which compile with the installed headers alone, the
# static program frame, the CMake package and the pkg-config file, and the documentation in
# share/doc/tessaloom: the guide, the reference made from the headers' comments (when the build
# found Doxygen) and the examples. Each installed example builds outside the tree against that
# install through find_package(Tessaloom), without a warning in its own code under -Wall -Wextra
# -Wconversion; the example game hello, built so and again with pkg-config's flags, opens its
# window, draws and ends on Escape. A project that adds the tree with add_subdirectory gets the
# engine alone, under the package's target names.
# $3: the compiler flags the engine was built with that a program must share (the sanitizers).
set -u
build=$(realpath "$1")
tree=$(realpath "$2")
flags=${3:-}
here=$(dirname "$(realpath "$0")")
source "$here/common.sh"

fail() { echo "FAIL: $*"; for log in *.log; do echo "--- $log:"; tail -n 20 "$log"; done; exit 1; }

stage=$work/stage
cmake --install "$build" --prefix "$stage" > install.log || fail "the install failed"
for file in lib/libTLCore.a lib/libtessaloom_platform_window.a lib/cmake/Tessaloom/TessaloomConfig.cmake \
  lib/cmake/Tessaloom/TessaloomConfigVersion.cmake lib/pkgconfig/tessaloom.pc include/tessaloom/engine/core/TLEngine.h \
  include/tessaloom/engine/display/TLDisplay.h; do
  [ -f "$stage/$file" ] || fail "no $file"
done
private=$(find "$stage/include" -name '*_Private.h' -o -name '*_private.h' -o -name '*Testing.h')
[ -z "$private" ] || fail "private headers installed: $private"

# Every installed header with the installed headers alone.
(cd "$stage/include/tessaloom" && find . -name '*.h' | sed 's|^\./\(.*\)|#include "\1"|') > headers.cpp
g++ -std=c++20 -fsyntax-only -I"$stage/include/tessaloom" headers.cpp 2> headers.log ||
  fail "the installed headers need more than the install"

# The documentation. The reference holds what the headers' comments say.
docs=$stage/share/doc/tessaloom
[ -s "$docs/guide.md" ] || fail "no guide in share/doc/tessaloom"
if grep -q '^TL_DOXYGEN:FILEPATH=/' "$build/CMakeCache.txt"; then
  grep -qF "Places the camera" "$docs/reference/classTLDISPLAY.html" 2> /dev/null ||
    fail "the reference does not hold the headers' comments"
fi

# The installed examples through find_package, each in a folder of its own.
for example in hello sprites network; do
  [ -f "$docs/examples/$example/CMakeLists.txt" ] || fail "no example $example in share/doc/tessaloom/examples"
  cmake -S "$docs/examples/$example" -B "$example" -G Ninja -DCMAKE_PREFIX_PATH="$stage" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$flags -Wall -Wextra -Wconversion" > configure.log 2>&1 ||
    fail "find_package(Tessaloom) failed for the example $example"
  cmake --build "$example" > build.log 2>&1 || fail "the example $example did not build against the install"
  grep -F "$docs/examples/$example/" build.log | grep -qF 'warning:' && fail "the example $example has warnings"
done
# And through pkg-config.
export PKG_CONFIG_PATH=$stage/lib/pkgconfig
# shellcheck disable=SC2046,SC2086  # the flags are lists of words
g++ -std=c++20 $flags "$docs/examples/hello/HelloTessaloom.cpp" -o HelloPkgConfig $(pkg-config --cflags --libs tessaloom) \
  -Wl,-rpath,"$stage/lib" > pkgconfig.log 2>&1 || fail "the example did not build with pkg-config's flags"

printf '[TLCoreEngine]\nWindowName=Hello Test\n' > TLConfig.ini
hello_drawn() { grep -qx '\[Hello\] drawn' err.log; }
for program in hello/HelloTessaloom ./HelloPkgConfig; do
  # What is checked here is the install; the suite checks leaks. LeakSanitizer's tracer can crash
  # at exit while the software renderer's threads end on a busy machine, which fails the run.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$program" 2> err.log &
  pid=$!
  find_window "Hello Test"
  wait_until hello_drawn || fail "$program did not draw"
  xwd -silent -id "$window" > shot.xwd || fail "cannot read the window of $program back"
  lit=$(python3 -c "import sys; sys.path.insert(0, '$here'); from game_picture import read_xwd
_, _, pixels = read_xwd('shot.xwd'); print(sum(c != (0, 0, 0) for row in pixels for c in row))")
  [ "$lit" -gt 500 ] || fail "$program shows nothing ($lit pixels)"
  xdotool windowfocus --sync "$window" && xdotool key Escape
  wait_for_exit "Escape in $program"
done

# add_subdirectory: configured only, the engine's targets under their package names.
mkdir parent
cat > parent/CMakeLists.txt << END
cmake_minimum_required(VERSION 3.25)
project(Parent CXX)
add_subdirectory("$tree" tessaloom)
add_subdirectory("$tree/examples/hello" hello)
END
cmake -S parent -B parent-build -G Ninja > subdirectory.log 2>&1 || fail "the tree cannot be added with add_subdirectory"
targets=$(ninja -C parent-build -t targets all)
grep -q '^hello/HelloTessaloom:' <<< "$targets" || fail "no example in the parent project"
grep -qE '(^|/)(Cantovar|MakePictures|CoreTest)(:| )' <<< "$targets" && fail "the game, its pictures or the tests came with the engine"
echo "package program test passed"
