#!/usr/bin/env bash
# Start-up of the program against a bare Qt window, and of the lab window against a plain window:
# CPU and memory (PSS) from exec until the window is shown and idle, programs started alternately
# on a virtual display of the benchmark's own. Medians with their quartiles.
#
#   bench/startup.sh [main|lab|all] [RUNS]      (default all, 15 runs)
#
# VEDAR_BIN=FOLDER measures a program already built there (for example an older build) instead
# of building build-bench/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
what="${1:-all}"
runs="${2:-15}"
case "$what" in
  main|lab|all) ;;
  -h|--help) sed -n '2,9p' "$0" | cut -c3-; exit 0 ;;
  *) echo "startup.sh: unknown choice $what (main, lab or all)" >&2; exit 2 ;;
esac
"$root/scripts/deps.sh" --bench
bin="${VEDAR_BIN:-}"
if [ -z "$bin" ]; then
  cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEDAR_TESTS=OFF >/dev/null
  cmake --build "$root/build-bench" --target vedar interface_dat splash_jpg vedar_flashweb bench_bare_window >/dev/null
  bin="$root/build-bench/bin"
fi
bin="$(cd "$bin" && pwd)"
bare="$root/build-bench/bin/bench_bare_window"
[ -x "$bin/bench_bare_window" ] && bare="$bin/bench_bare_window"

# A display, settings and caches of the benchmark's own: nothing of the user's is read or written.
work="$(mktemp -d)"
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

if [ "$what" != lab ]; then
  echo "Start-up: the program on the demo course against a bare Qt window ($runs runs each)"
  python3 "$root/bench/startup.py" --runs "$runs" "program=$bin:$bin/vedar" "bare=$bin:$bare"
fi
if [ "$what" != main ]; then
  echo "The lab window (struct_lab.txt) against a plain window (struct_pages.txt) ($runs runs each)"
  # The lab window plays its clip from the start and never idles: measured 3 s after it is shown.
  python3 "$root/bench/startup.py" --runs "$runs" --settle-ms 3000 "lab=$bin:$bin/vedar --struct struct_lab.txt" \
    "plain=$bin:$bin/vedar --struct struct_pages.txt"
fi
