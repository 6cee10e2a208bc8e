#!/usr/bin/env bash
# Figures of the web page: its files' sizes (as served, and the precompressed FILE.gz and
# FILE.br the build puts beside them), then, in headless Chromium, the load to the title
# screen, the same on a slow link (2 Mbit/s, 100 ms) beside a minimal page, from a plain
# server and from one that sends the precompressed files, the browser's CPU while the
# program waits for the pupil, and the cost of the canvas writes.
#   tools/measure/web-figures.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
cd "$here"
tools/web/build-site.sh >/dev/null
cmake --build build -j "$(nproc)" --target tav_tests >/dev/null
total=0
gzipped=0
brotlied=0
for f in build-web/site/*; do
  case "$f" in *.gz|*.br) continue ;; esac
  size=$(stat -c %s "$f")
  packed=$(stat -c %s "$f.gz")
  smaller=$(stat -c %s "$f.br")
  printf '%-18s %8d bytes, gzip %8d, brotli %8d\n' "$(basename "$f")" "$size" "$packed" "$smaller"
  total=$((total + size))
  gzipped=$((gzipped + packed))
  brotlied=$((brotlied + smaller))
done
printf '%-18s %8d bytes, gzip %8d, brotli %8d\n' "in all" "$total" "$gzipped" "$brotlied"
TAV_WEB_SITE="$here/build-web/site" build/tests/tav_tests --gtest_filter='WebFigures.*' | grep 'web figure'
# What a present finds to send, natively (the same code runs in the page).
cmake --build build -j "$(nproc)" --target tav_bench >/dev/null
build/bench/tav_bench --benchmark_filter='ShownFrame|ConvertFrame' 2>/dev/null | grep -E '^BM_'
