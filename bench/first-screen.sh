#!/usr/bin/env bash
# The exam page's first screen in the viewer against headless Chromium's first paint of the same
# page, in turns; see bench/README.md.
#
#   bench/first-screen.sh [ROUNDS] [OTHER_BENCH_EXAM ...]
#
# Builds bench_exam in build-bench (Release) and measures it; other bench_exam programs given (an
# older build, say) are measured in the same turns.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-5}"
shift || true
"$root/scripts/deps.sh" --compare
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEDAR_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" --target bench_exam >/dev/null
exec python3 "$root/bench/first-screen.py" --rounds "$rounds" "$root/build-bench/bin/bench_exam" "$@"
