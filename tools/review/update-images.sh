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
build/tests/tav_tests --gtest_brief=1 >/dev/null || true
mkdir -p docs/screens
for shot in build/test-shots/review-*.png; do
  [ -e "$shot" ] || continue
  name=$(basename "$shot" .png)
  cp "$shot" "docs/screens/${name#review-}.png"
done
cmake --build build --target sheets
echo "review images refreshed in docs/"
