#!/usr/bin/env bash
# Figures of the real program that need a display, each beside a minimal SDL2 program of
# the same window (bench/minimal) measured in the same run, and as a ratio: the time from
# exec to the title on the screen, without and with a window manager (openbox); the CPU of
# the whole process, every thread (/proc/PID/stat utime + stime), while the name box's
# cursor blinks; the peak resident memory; then, on a second X server without shared memory
# (as a thin client's, reached over the network), the time to the title again and the
# bytes each program sends at start-up; the time from a click to the start of its tone,
# beside a minimal program that sounds one (bench/minimal). Then the headless and present
# benchmarks.
#   tools/measure/figures.sh [build folder]     (default: build)
# TAV_FIGURES_SECONDS (default 20) and TAV_FIGURES_ROUNDS (default 15) set how long the CPU
# is watched and how many start-ups give the median. The machine may be shared: compare
# ratios, not times, from one run to another.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
. "$here/tools/setup/deps.sh"
tav_ensure_packages $TAV_MEASURE_PACKAGES
export TAV_FIGURES_SECONDS=${TAV_FIGURES_SECONDS:-20} TAV_FIGURES_ROUNDS=${TAV_FIGURES_ROUNDS:-15}
bench="$build/bench/tav_bench"
# Configured again, so that a package installed since the build was first configured (the
# window probe's libxtst-dev) is taken in, and the figures' programs brought up to date.
cmake -S "$here" -B "$build" >/dev/null
cmake --build "$build" --target tav tav_bench tav-minimal-window >/dev/null
if ! "$bench" --benchmark_list_tests 2>/dev/null | grep -q '^BM_WindowShown'; then
  echo "figures.sh: $bench has no window benchmarks: the window probe (libx11-dev, libxtst-dev) was not found at configure time" >&2
  exit 1
fi
out=$(mktemp -d)
xvfb="" wm="" remote=""
trap 'kill $wm $xvfb $remote 2>/dev/null || true; rm -rf "$out"' EXIT

# Xvfb writes its display number once it is ready. Without -noreset it would start afresh
# each time its last client leaves, and refuse the next program meanwhile.
start_xvfb() {  # file for the display number, then Xvfb's own options
  local file=$1
  shift
  exec 3> >(cat > "$file")
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" >/dev/null 2>&1 &
  exec 3>&-
}
start_xvfb "$out/display"
xvfb=$!
until [ -s "$out/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -1 "$out/display")"

run() {
  "$bench" --benchmark_filter="$1" --benchmark_format=json 2>"$out/$2.err" > "$out/$2.json" || true
  grep -q '"name"' "$out/$2.json" && return 0
  echo "figures.sh: the benchmark $1 gave no figure:" >&2
  cat "$out/$2.err" >&2
  exit 1
}
counter() { grep -o "\"$2\": [-0-9.e+]*" "$out/$1.json" | head -1 | awk '{printf "%.2f", $2}'; }
row() { printf '| %-58s | %10s | %10s | %6s |\n' "$1" "$2" "$3" "$4"; }

run 'BM_WindowShown' bare
run 'BM_WindowBlinkingCursor' blink
run 'BM_ToneAfterClick' tone
openbox >/dev/null 2>&1 &
wm=$!
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.05; done
sleep 1  # the manager announces itself before it has finished starting
run 'BM_WindowShown' managed
kill $wm && wait $wm 2>/dev/null || true
wm=""
start_xvfb "$out/remote" -extension MIT-SHM
remote=$!
until [ -s "$out/remote" ]; do sleep 0.05; done
DISPLAY=":$(head -1 "$out/remote")" run 'BM_WindowShown' unshared
DISPLAY=":$(head -1 "$out/remote")" run 'BM_WindowStartUpTraffic' traffic

echo "Window figures on $DISPLAY (Xvfb 1280 x 1024, software only), TAV beside bench/minimal:"
row figure TAV minimal ratio
row ---------------------------------------------------------- ---------- ---------- ------
row "exec -> title on the screen, no window manager (ms, median)" "$(counter bare tav_ms)" \
    "$(counter bare minimal_ms)" "$(counter bare ratio)"
row "exec -> title on the screen, openbox (ms, median)" "$(counter managed tav_ms)" \
    "$(counter managed minimal_ms)" "$(counter managed ratio)"
row "exec -> title, X server without shared memory (ms, median)" "$(counter unshared tav_ms)" \
    "$(counter unshared minimal_ms)" "$(counter unshared ratio)"
row "sent to that X server at start-up (MB, median)" "$(counter traffic tav_MB)" \
    "$(counter traffic minimal_MB)" "$(counter traffic ratio)"
row "cursor blinking: CPU of the whole process (% of a core)" "$(counter blink tav_cpu_pct)" \
    "$(counter blink minimal_cpu_pct)" "$(counter blink cpu_ratio)"
row "peak resident memory with the window (MB)" "$(counter blink tav_peak_MB)" \
    "$(counter blink minimal_peak_MB)" "$(counter blink memory_ratio)"
# The tone's start as the samples tell it, from the press of the button (SDL's disk audio
# driver): a difference, not a ratio, since the minimal program's own time is mostly the
# wait for the device's next buffer.
printf '| %-58s | %10s | %10s | %6s |\n' "click -> its tone starts (ms, median; later by, ms)" \
    "$(counter tone tav_start_ms)" "$(counter tone minimal_start_ms)" "$(counter tone later_ms)"
printf '| %-58s | %10s | %10s | %6s |\n' "that tone's length in the stream (ms)" "$(counter tone tav_length_ms)" "" ""
echo

# Headless: start-up to the first frame, and the cost of the screens against one clear.
"$bench" --benchmark_filter='Startup|Screen|ClearWholeScreen' 2>/dev/null | grep -E '^BM_'
"$bench" --benchmark_filter='ScaleFrame|ProgramWindow' 2>/dev/null | grep -E '^BM_'
