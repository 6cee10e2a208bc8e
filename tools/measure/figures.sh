#!/usr/bin/env bash
# Figures of the real program that need a display: the time from its start to its window
# on a virtual X server, its idle CPU while the title screen waits for the pupil, and its
# peak resident memory; then the screen benchmarks and a thousand-object soak.
#   tools/measure/figures.sh [build folder]     (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
display=:77
seconds=20

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $tav $xvfb 2>/dev/null || true' EXIT
sleep 1

play=$(mktemp -d)
cp "$build"/levels/TAV*.NBR "$play"/
cd "$play"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

start=$(date +%s.%N)
DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/tav" >/dev/null 2>&1 &
tav=$!
until DISPLAY=$display xdotool search --onlyvisible --name "TAV" >/dev/null 2>&1; do sleep 0.01; done
shown=$(date +%s.%N)
echo "window shown after $(echo "($shown - $start) * 1000" | bc | cut -d. -f1) ms"

sleep 2  # the start-up is over; the title screen waits for the pupil
before=$(ticks "$tav")
sleep "$seconds"
after=$(ticks "$tav")
hz=$(getconf CLK_TCK)
echo "idle CPU at the title screen: $((after - before)) ticks of 1/$hz s in $seconds s" \
     "= $(echo "scale=3; 100 * ($after - $before) / ($hz * $seconds)" | bc) % of one core"
echo "resident memory while waiting: $(awk '/VmRSS/ {print $2, $3}' "/proc/$tav/status")," \
     "peak $(awk '/VmHWM/ {print $2, $3}' "/proc/$tav/status")"
kill -TERM "$tav"
wait "$tav" || true

# Headless: start-up to the first frame, and the cost of the screens against one clear.
"$build/bench/tav_bench" --benchmark_filter='Startup|Screen|ClearWholeScreen' 2>/dev/null | grep -E '^BM_'
DISPLAY=$display "$build/bench/tav_bench" --benchmark_filter='ConvertFrame|TextureUpdate|ProgramWindow' 2>/dev/null | grep -E '^BM_'
rm -rf "$play"
