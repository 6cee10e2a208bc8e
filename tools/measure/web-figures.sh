#!/usr/bin/env bash
# Figures of the web page: its files' sizes (as served, and gzip-compressed as a server
# may send them), then, in headless Chromium, the load to the title screen, the browser's
# CPU while the program waits for the pupil, and the cost of the canvas writes.
#   tools/measure/web-figures.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
cd "$here"
tools/web/build-site.sh >/dev/null
cmake --build build -j "$(nproc)" --target tav_tests >/dev/null
total=0
gzipped=0
for f in build-web/site/*; do
  size=$(stat -c %s "$f")
  packed=$(gzip -9 -c "$f" | wc -c)
  printf '%-12s %8d bytes, gzip %8d\n' "$(basename "$f")" "$size" "$packed"
  total=$((total + size))
  gzipped=$((gzipped + packed))
done
printf '%-12s %8d bytes, gzip %8d\n' "in all" "$total" "$gzipped"
TAV_WEB_SITE="$here/build-web/site" build/tests/tav_tests --gtest_filter='WebFigures.*' | grep 'web figure'
# What a present finds to send, natively (the same code runs in the page).
cmake --build build -j "$(nproc)" --target tav_bench >/dev/null
build/bench/tav_bench --benchmark_filter='ShownFrame|ConvertFrame' 2>/dev/null | grep -E '^BM_'
