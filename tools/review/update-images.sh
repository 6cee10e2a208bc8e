#!/usr/bin/env bash
# Refreshes the review images in docs/: the key screens, taken by the tests whose shots
# are named review-*, and the contact sheets of the bundled levels. Run it after a change
# to what a pupil sees, look at the images, and commit them with the change.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
cd "$here"
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
rm -rf build/test-shots
ctest --test-dir build -j "$(nproc)" >/dev/null || true
mkdir -p docs/screens
# New review images come from the shots named review-*; the images already kept are
# refreshed from the shots of the same name.
for shot in build/test-shots/review-*.png; do
  [ -e "$shot" ] || continue
  name=$(basename "$shot" .png)
  cp "$shot" "docs/screens/${name#review-}.png"
done
for kept in docs/screens/*.png; do
  shot="build/test-shots/$(basename "$kept")"
  [ -e "$shot" ] && cp "$shot" "$kept"
done
cmake --build build --target sheets
echo "review images refreshed in docs/"
