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

# Nanoseconds of CPU the process has used, from the scheduler's own count.
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
idle() {
  local before after
  before=$(cpu_ns "$tav")
  sleep "$seconds"
  after=$(cpu_ns "$tav")
  echo "$1: $(( (after - before) / 1000000 )) ms of CPU in $seconds s" \
       "= $(echo "scale=2; (${after} - ${before}) / (${seconds} * 10000000)" | bc) % of one core"
}

start=$(date +%s%N)
( exec env DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/tav" >/dev/null 2>&1 ) &
tav=$!
until DISPLAY=$display xdotool search --onlyvisible --name "TAV" >/dev/null 2>&1; do sleep 0.005; done
echo "window shown after $(( ($(date +%s%N) - start) / 1000000 )) ms"

sleep 2  # the start-up is over; the title screen waits for the pupil
idle "idle at the title screen"
echo "resident memory while waiting: $(awk '/VmRSS/ {print $2, $3}' "/proc/$tav/status")," \
     "peak $(awk '/VmHWM/ {print $2, $3}' "/proc/$tav/status")"

# Suite, at (485, 370) of the picture, whatever factor the window has.
eval "$(DISPLAY=$display xdotool search --onlyvisible --name TAV getwindowgeometry --shell | head -5)"
DISPLAY=$display xdotool mousemove $((X + 485 * WIDTH / 640)) $((Y + 370 * HEIGHT / 480)) click 1
sleep 2
idle "the name box, its cursor blinking"
kill -TERM "$tav"
wait "$tav" || true

# Headless: start-up to the first frame, and the cost of the screens against one clear.
"$build/bench/tav_bench" --benchmark_filter='Startup|Screen|ClearWholeScreen' 2>/dev/null | grep -E '^BM_'
DISPLAY=$display "$build/bench/tav_bench" --benchmark_filter='ConvertFrame|TextureUpdate|ProgramWindow' 2>/dev/null | grep -E '^BM_'
rm -rf "$play"
