#!/bin/sh
# A look at the real program in a virtual X display, by eye: it starts the
# game full screen on a 1280x800 Xvfb screen, saves the title screen and a
# moment of play as PNG files, reports the CPU time the game used over ten
# seconds of play, then ends it with Escape twice and reports its status.
#
# Usage, from the repository root after a build:
#   tests/sdl/manual_check.sh [build/zelmaris] [output folder]
set -eu

game=${1:-build/zelmaris}
out=${2:-/tmp/zelmaris-check}
mkdir -p "$out"

# Xvfb picks a free display and writes its number to the pipe.
exec 3<>"$out/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
DISPLAY=:$(head -n1 "$out/display")
export DISPLAY

shot() { xwd -root -silent | convert xwd:- "$out/$1.png"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

"$game" >"$out/game.log" 2>&1 &
pid=$!
sleep 2
xdotool search --name "Zelmaris" windowfocus
shot title
xdotool key space
sleep 4
xdotool keydown s
sleep 0.5
xdotool keyup s key Return
sleep 0.2
shot play
before=$(cpu_ticks $pid)
sleep 10
after=$(cpu_ticks $pid)
echo "CPU seconds per second of play:" \
  "$(echo "$before $after $(getconf CLK_TCK)" |
    awk '{printf "%.3f", ($2 - $1) / $3 / 10}')"
xdotool key Escape
sleep 0.5
xdotool key Escape
status=0
wait $pid || status=$?
echo "exit status $status; pictures in $out"
