#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it for a while.
#
#   scripts/fuzz.sh archive|ini|test|swf [SECONDS]     (default 180 seconds)
#
# archive: arbitrary bytes as an archive (open, look-up, extraction, directory reader).
# ini:     arbitrary bytes as an INI text.
# test:    arbitrary bytes as a test file (parse, list data, every question rendered).
# swf:     arbitrary bytes as a Flash movie (read, patch, read the patched movie again).
# The growing corpus stays in build-fuzz/corpus/NAME between runs; a crash, leak or timeout
# is written to build-fuzz/crashes/NAME/ and the run stops with a non-zero status.
# Reproduce one with: build-fuzz/bin/TARGET FILE
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

case "${1:-}" in
  archive) target=fuzz_open_pack ;;
  ini) target=fuzz_ini_file ;;
  test) target=fuzz_test_file ;;
  swf) target=fuzz_swf_movie ;;
  *) sed -n '2,13s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
esac
name="$1"
seconds="${2:-180}"

"$root/scripts/deps.sh" --fuzz
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEDAR_FUZZ=ON -DVEDAR_TESTS=OFF -DVEDAR_BENCH=OFF >/dev/null
# The machine is shared: two jobs at most.
cmake --build "$build" --target "$target" vedar-pack -j2

# Seeds are made afresh from text each run, so no binary files live in the repository.
seeds="$build/seeds/$name"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus/$name" "$build/crashes/$name"
case "$name" in
  archive)
    src="$build/seeds/archive-folder"
    rm -rf "$src"
    mkdir -p "$src/Pages/Sect01" "$src/pic"
    printf '<html><body>Page one</body></html>\r\n' >"$src/Pages/Sect01/Page1.htm"
    printf 'Hidden answers\r\n1=2\r\n' >"$src/pic/key.txt"
    printf '[Course]\r\nName=Demo\r\n' >"$src/struct.ini"
    : >"$src/empty.txt"
    ASAN_OPTIONS=detect_leaks=0 "$build/bin/vedar-pack" create "$seeds/valid.dat" "$src" \
      --scramble '*.txt' >/dev/null
    : >"$seeds/empty.dat"
    printf 'BMA\0\0\0\0' >"$seeds/short-header.dat"
    ;;
  test)
    # The demo course's test files, in either encoding.
    cp "$root"/content/interface/tests/*.xml "$seeds/"
    ;;
  swf)
    # The demo course's movies, as the build writes them.
    cmake --build "$build" --target vedar-movies >/dev/null
    "$build/bin/vedar-movies" "$seeds" >/dev/null 2>&1 || true
    ;;
  ini)
    printf '; comment\r\n[Course]\r\nName = Demo \r\nTopics=2\r\n\r\n[topic1]\nFile=a\\b.htm\nno equals\n[Topic1]\rFile=c.htm\r[]\n=value\n[Last' >"$seeds/structure.ini"
    printf '[A]\r\nkey=1\0[B]\r\nkey=2\r\n' >"$seeds/zero-byte.ini"
    ;;
esac

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
exec "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/crashes/$name/" "$build/corpus/$name" "$seeds"
