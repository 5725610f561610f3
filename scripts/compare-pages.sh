#!/usr/bin/env bash
# Draws legacy pages with the program's viewer and with headless Chromium side by side, for
# checking the viewer's layout by eye. A developer tool: the tests do not need Chromium.
#
#   [VEDAR_BIN=FOLDER] scripts/compare-pages.sh [PAGES] [WIDTH]   (default tests/controls/pages, 800)
#
# For each page writes build-compare/NAME.png (Chromium left, the viewer right) and prints
# the content height of both and their ratio.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pages="$(cd "${1:-$root/tests/controls/pages}" && pwd)"
width="${2:-800}"
"$root/scripts/deps.sh" --compare
# VEDAR_BIN names a folder with a built vedar (for example build-test/bin) to skip the build.
bin="${VEDAR_BIN:-}"
if [ -z "$bin" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEDAR_TESTS=OFF -DVEDAR_BENCH=OFF >/dev/null
  cmake --build "$root/build" --target vedar interface_dat >/dev/null
  bin="$root/build/bin"
fi
bin="$(cd "$bin" && pwd)"
out="$root/build-compare"
mkdir -p "$out"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT

# The lowest row that differs from the page's corner colour.
content_height() { convert "$1" -trim -format '%[fx:page.y+h]' info: 2>/dev/null || echo 0; }

printf '%-20s %10s %10s %8s\n' page chromium viewer ratio
for page in "$pages"/*.htm; do
  name="$(basename "$page" .htm)"
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profile" --window-size="$width,3000" \
    --screenshot="$out/$name-chromium.png" "file://$page" >/dev/null 2>&1
  (cd "$bin" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ./vedar --render "$page" \
    --png "$out/$name-viewer.png" --width "$width" >/dev/null 2>&1)
  hc="$(content_height "$out/$name-chromium.png")"
  hv="$(content_height "$out/$name-viewer.png")"
  convert "$out/$name-chromium.png" -crop "${width}x$((hc > hv ? hc + 10 : hv + 10))+0+0" +repage \
    "$out/$name-viewer.png" +append "$out/$name.png"
  printf '%-20s %10s %10s %8s\n' "$name" "$hc" "$hv" "$(awk -v a="$hv" -v b="$hc" 'BEGIN{printf "%.2f", b ? a/b : 0}')"
done
echo "Side by side: $out/"
