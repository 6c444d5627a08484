#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Builds every fuzz target with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz, then runs each one for MINUTES, one after the other, from its kept corpus
# (fuzz/corpus/NAME). What a run adds to the corpus is merged back there, smallest inputs first;
# an input that fails is left in build-fuzz/artifacts/NAME (keep it in the corpus once it is
# mended, as a regression) and the script goes on to the next target. Prints per target the
# inputs run, the corpus before and after, and what failed.
#   fuzz/run.sh MINUTES [NAME...]
set -uo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: fuzz/run.sh MINUTES [NAME...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(LevelFuzz D3UFuzz ConfigFuzz MenuFuzz PictureFuzz ObjFuzz NetworkFuzz JournalFuzz MessageFuzz)

# Inputs longer than these reach nothing more: a level's keyword limit lies at 20000 bytes.
declare -A maxLength=([LevelFuzz]=20000 [D3UFuzz]=4096 [ConfigFuzz]=4096 [MenuFuzz]=4096
                      [PictureFuzz]=65536 [ObjFuzz]=8192 [NetworkFuzz]=512
                      [JournalFuzz]=4096 [MessageFuzz]=8192)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTL_SANITIZE=ON -DTL_TESTS=OFF > /dev/null || exit 1
cmake --build build-fuzz -j2 --target "${targets[@]}" || exit 1

export TESSALOOM_NO_DIALOG=1 SDL_NO_SIGNAL_HANDLERS=1 SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
status=0
for name in "${targets[@]}"; do
  # Absolute: some targets work in a folder of their own.
  kept=$PWD/fuzz/corpus/$name work=$PWD/build-fuzz/corpus/$name artifacts=$PWD/build-fuzz/artifacts/$name
  mkdir -p "$kept" "$work" "$artifacts"
  dictionary=() && [ -f "fuzz/$name.dict" ] && dictionary=(-dict="$PWD/fuzz/$name.dict")
  before=$(ls "$kept" | wc -l)
  touch "build-fuzz/$name.start"
  # By its full path: a merge starts the fuzzer again from the folder the target works in.
  fuzzer=$PWD/build-fuzz/fuzz/$name
  "$fuzzer" "${dictionary[@]}" -max_len="${maxLength[$name]}" -timeout=30 -rss_limit_mb=4096 \
    -max_total_time=$((minutes * 60)) -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$work" "$kept" > "build-fuzz/$name.log" 2>&1
  result=$?
  "$fuzzer" -merge=1 -max_len="${maxLength[$name]}" "$kept" "$work" >> "build-fuzz/$name.log" 2>&1
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$name.log" | tail -1 | grep -o '[0-9]*$')
  failed=$(find "$artifacts" -type f -newer "build-fuzz/$name.start" | wc -l)
  echo "$name: ${runs:-?} inputs run, corpus $before -> $(ls "$kept" | wc -l), exit $result, $failed failing inputs in $artifacts (log build-fuzz/$name.log)"
  [ "$result" = 0 ] && [ "$failed" = 0 ] || status=1
done
exit $status
