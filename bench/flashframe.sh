#!/usr/bin/env bash
# The first frame of the demo's Flash movie from exec: the program's Flash control against headless
# Chromium with the same Ruffle and movie, cold (empty caches) and warm, interleaved, on a virtual
# display of the benchmark's own. Medians with their quartiles.
#
#   bench/flashframe.sh [RUNS]      (default 10 runs of each kind)
#
# VEDAR_BIN=FOLDER measures a build already there instead of building build-bench/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
case "${1:-}" in
  -h|--help) sed -n '2,8p' "$0" | cut -c3-; exit 0 ;;
  ''|*[!0-9]*) [ -z "${1:-}" ] || { echo "flashframe.sh: not a number of runs: $1" >&2; exit 2; } ;;
esac
runs="${1:-10}"
"$root/scripts/deps.sh" --bench
bin="${VEDAR_BIN:-}"
if [ -z "$bin" ]; then
  cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEDAR_TESTS=OFF >/dev/null
  cmake --build "$root/build-bench" --target bench_flash_frame vedar_flashweb course_media >/dev/null
  bin="$root/build-bench/bin"
fi
bin="$(cd "$bin" && pwd)"

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
runtime="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$runtime"' EXIT
sleep 1
export DISPLAY="$display" XDG_RUNTIME_DIR="$runtime"
python3 "$root/bench/flashframe.py" --bin "$bin" --runs "$runs"
