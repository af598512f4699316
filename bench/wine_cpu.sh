#!/bin/bash
# wine_cpu.sh BUILD WINDOWS_BUILD [SECONDS]: the CPU share a player's game
# takes on the title screen and in play, the desktop build (BUILD/zelmaris)
# against the Windows build under wine (WINDOWS_BUILD/zelmaris.exe), one
# after the other on one Xvfb of 1280 x 800 in the same run, with the X
# server's share beside each and an idle stretch first as the floor. Each
# share is CPU seconds per wall second over SECONDS (default 10), of the
# program itself (and of the prefix's wineserver, which serves the .exe).
# Then, where WINDOWS_BUILD holds zelmaris-present-bench.exe, what showing
# one picture costs through GDI and through Direct3D 11, on the same X
# server. make windows-bench runs it.
set -euo pipefail
build=$(realpath "$1")
windows=$(realpath "$2")
seconds=${3:-10}
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$source/bmp" "$source/wav" "$work/"
wine_dir=$work/wine

display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
xvfb=$!
export DISPLAY=$display
sleep 1
"$source/tests/win32/wine.sh" "$wine_dir" --boot

# CPU seconds used so far by the processes whose ids are given.
cpu() {
  local total=0 pid
  for pid in "$@"; do
    [ -r "/proc/$pid/stat" ] || continue
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
  done
  echo "$total"
}

# The wineserver of this prefix, once it runs.
wineserver_pid() {
  local pid
  for pid in $(pgrep -x wineserver64 || true) $(pgrep -x wineserver || true); do
    tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null |
      grep -qx "WINEPREFIX=$wine_dir/prefix" && echo "$pid"
  done
}

# share NAME PIDS...: one line, the program's and the X server's share
# over the next SECONDS.
share() {
  local name=$1
  shift
  local hz a b xa xb
  hz=$(getconf CLK_TCK)
  a=$(cpu "$@") xa=$(cpu "$xvfb")
  sleep "$seconds"
  b=$(cpu "$@") xb=$(cpu "$xvfb")
  awk -v n="$name" -v p=$((b - a)) -v x=$((xb - xa)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%-28s program %.3f  X server %.3f\n", n, p / hz / s, x / hz / s }'
}

# measure NAME COMMAND...: the title screen, then play after Space.
measure() {
  local name=$1
  shift
  (cd "$work" && exec "$@" >/dev/null 2>&1) &
  local game=$!
  sleep 4
  local pids=("$game" $(wineserver_pid))
  share "$name, title screen" "${pids[@]}"
  xdotool key space
  sleep 2
  share "$name, in play" "${pids[@]}"
  xdotool key Escape
  sleep 1
  xdotool key Escape
  wait "$game" || true
}

share "nothing running" "$xvfb"
measure "desktop (SDL)" env SDL_AUDIODRIVER=dummy "$build/zelmaris"
measure "Windows .exe under wine" "$source/tests/win32/wine.sh" "$wine_dir" \
  "$windows/zelmaris.exe"

bench=$windows/zelmaris-present-bench.exe
if [ -f "$bench" ]; then
  for how in gdi d3d11; do
    "$source/tests/win32/wine.sh" "$wine_dir" "$bench" "$how" 600
  done
fi
