#!/usr/bin/env bash
# Builds the program and starts it on the bundled demo course.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEDAR_TESTS=OFF -DVEDAR_BENCH=OFF >/dev/null
cmake --build "$root/build" --target vedar interface_dat splash_jpg
# The program starts in its own folder, as it does when installed.
cd "$root/build/bin"
exec ./vedar "$@"
