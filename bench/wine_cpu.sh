#!/bin/bash
# wine_cpu.sh BUILD WINDOWS_BUILD [SECONDS]: the CPU share a player's game
# takes on the title screen and in play, the desktop build (BUILD/zelmaris)
# against the Windows build under wine (WINDOWS_BUILD/zelmaris.exe), one
# after the other on one Xvfb of 1280 x 800 in the same run, with the X
# server's share beside each and an idle stretch first as the floor. Each
# share is CPU seconds per wall second over SECONDS (default 10), of the
# program itself (and of the prefix's wineserver, which serves the .exe).
# Beside them, in the same run and the same way, the minimal Win32
# program (WINDOWS_BUILD/zelmaris-win32-reference.exe) that draws a
# 320 x 200 buffer with StretchDIBits every 1/60 s; the .exe's shares over
# the reference's go to bench/windows-results.md. Then, where WINDOWS_BUILD
# holds zelmaris-present-bench.exe, what showing one picture costs through
# GDI and through Direct3D 11, on the same X server. make windows-bench
# runs it.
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
  return 0  # none running is no failure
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
  program_share=$(awk -v t=$((b - a)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%.4f", t / hz / s }')
  x_share=$(awk -v t=$((xb - xa)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%.4f", t / hz / s }')
  printf '%-36s program %s  X server %s\n' "$name" "$program_share" "$x_share"
}

# start COMMAND...: runs it in the work folder; its id in `started`, and
# with it the prefix's wineserver in `pids`, after 4 s to settle.
start() {
  (cd "$work" && exec "$@" >/dev/null 2>&1) &
  started=$!
  sleep 4
  pids=("$started" $(wineserver_pid))
}

# measure NAME COMMAND...: the title screen, then play after Space; the
# shares in title_program, title_x, play_program and play_x.
measure() {
  local name=$1
  shift
  start "$@"
  share "$name, title screen" "${pids[@]}"
  title_program=$program_share title_x=$x_share
  xdotool key space
  sleep 2
  share "$name, in play" "${pids[@]}"
  play_program=$program_share play_x=$x_share
  xdotool key Escape
  sleep 1
  xdotool key Escape
  wait "$started" || true
}

# over A B: A over B as a factor, or "-" when B is 0.
over() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'
}

# write_results FILE: the .exe's shares against the reference's (the
# last share measured), as a table.
write_results() {
  local ref_program=$program_share ref_x=$x_share
  {
    echo "# Windows build under wine: CPU"
    echo
    echo "Written by \`make windows-bench\` (bench/wine_cpu.sh) on $(date -u '+%Y-%m-%d %H:%M') UTC, on a machine with $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end. zelmaris.exe and zelmaris-win32-reference.exe, a minimal Win32 program that draws a 320x200 buffer with StretchDIBits into a window covering the screen every 1/60 s, ran one after the other under wine 8 on one Xvfb of 1280x800, in the same run. A share is CPU seconds per wall second over $seconds s: the program's (with the prefix's wineserver) and the X server's; in parentheses the game's and the reference's."
    echo
    echo "| Measure | Over the reference |"
    echo "|---|---|"
    echo "| CPU on the title screen | $(over "$title_program" "$ref_program") ($title_program vs $ref_program) |"
    echo "| CPU in play | $(over "$play_program" "$ref_program") ($play_program vs $ref_program) |"
    echo "| X server CPU, title screen | $(over "$title_x" "$ref_x") ($title_x vs $ref_x) |"
    echo "| X server CPU, in play | $(over "$play_x" "$ref_x") ($play_x vs $ref_x) |"
  } >"$1"
  echo "written: $1"
}

wine_sh=$source/tests/win32/wine.sh
share "nothing running" "$xvfb"
measure "desktop (SDL)" env SDL_AUDIODRIVER=dummy "$build/zelmaris"
measure "Windows .exe under wine" "$wine_sh" "$wine_dir" "$windows/zelmaris.exe"

reference=$windows/zelmaris-win32-reference.exe
if [ -f "$reference" ]; then
  start "$wine_sh" "$wine_dir" "$reference"
  share "Win32 reference under wine" "${pids[@]}"
  xdotool key space
  wait "$started" || true
  write_results "$source/bench/windows-results.md"
fi

bench=$windows/zelmaris-present-bench.exe
if [ -f "$bench" ]; then
  for how in gdi d3d11; do
    "$source/tests/win32/wine.sh" "$wine_dir" "$bench" "$how" 600
  done
fi
