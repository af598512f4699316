#!/bin/bash
# wine_cpu.sh BUILD WINDOWS_BUILD [ROUNDS] [SECONDS]: the CPU share a
# player's game takes on the title screen and in play: the Windows build
# under wine (WINDOWS_BUILD/zelmaris.exe) beside the minimal Win32 program
# (WINDOWS_BUILD/zelmaris-win32-reference.exe, a 320 x 200 buffer drawn
# with StretchDIBits every 1/60 s) and the desktop build (BUILD/zelmaris),
# all three at the same time, each on an Xvfb of 1280 x 800 of its own
# (and the two .exe in wine prefixes of their own), in ROUNDS rounds
# (default 5) that rotate the order in which they start, with the same
# keys pressed on every server in play. A share is CPU seconds per wall
# second over SECONDS (default 8): of the program (under wine, the .exe
# and the wineserver that serves it) and of its X server. The
# medians of the rounds' ratios, with their range, and every round go to
# bench/windows-results.md. Then, where WINDOWS_BUILD holds
# zelmaris-present-bench.exe, what showing one picture costs through GDI
# and through Direct3D 11. make windows-bench runs it.
set -euo pipefail
build=$(realpath "$1")
windows=$(realpath "$2")
rounds=${3:-5}
seconds=${4:-8}
source=$(cd "$(dirname "$0")/.." && pwd)
wine_sh=$source/tests/win32/wine.sh
work=$(mktemp -d)
servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$source/bmp" "$source/wav" "$work/"
load=$(cut -d' ' -f1-3 /proc/loadavg)

names=(exe reference desktop)
declare -A display xvfb command prefix run
command[desktop]="env SDL_AUDIODRIVER=dummy $build/zelmaris"
prefix[desktop]=

first=$((200 + RANDOM % 300))
for i in "${!names[@]}"; do
  name=${names[$i]}
  display[$name]=:$((first + i))
  Xvfb "${display[$name]}" -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
  xvfb[$name]=$!
  servers+=("$!")
done
sleep 1
# The template prefix made once (its boot's server waited out), then a
# run of it for each .exe, each with a wineserver of its own kept running
# for all the rounds (tests/win32/wine.sh).
"$wine_sh" "$work/wine" --boot
for name in exe reference; do
  run[$name]=$("$wine_sh" "$work/wine" --copy)
  prefix[$name]=${run[$name]}/prefix
done
command[exe]="$wine_sh ${run[exe]} $windows/zelmaris.exe"
command[reference]="$wine_sh ${run[reference]} $windows/zelmaris-win32-reference.exe"
ended() {
  local name
  for name in exe reference; do
    [ -z "${run[$name]-}" ] || "$wine_sh" "${run[$name]}" --end || true
  done
  kill "${servers[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap ended EXIT

# The processes of a program: under wine the .exe and the wineserver
# that serves it, found by the WINEPREFIX in their environment (wine's
# own services in the prefix, which stand for those of Windows, are left
# out); else the process started.
program_pids() {
  local name=$1 pid comm exe
  if [ -z "${prefix[$name]}" ]; then
    echo "${started[$name]}"
    return 0
  fi
  exe=$(basename "${command[$name]##* }")
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    comm=$(cat "/proc/$pid/comm" 2>/dev/null) || continue
    [ "$comm" = "${exe:0:15}" ] || [ "${comm#wineserver}" != "$comm" ] ||
      continue
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null |
      grep -qx "WINEPREFIX=${prefix[$name]}" && echo "$pid"
  done
  return 0  # none running is no failure
}

# ticks PIDS...: "pid ticks" for each process that still runs.
ticks() {
  local pid
  for pid in "$@"; do
    awk -v p="$pid" '{ print p, $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || true
  done
}

now() { date +%s.%N; }

# wait_for_window NAME: until a window shows on NAME's server (a wine
# prefix's first program takes a while), at most 30 s.
wait_for_window() {
  local tries
  for tries in $(seq 1 60); do
    DISPLAY=${display[$1]} xdotool search --onlyvisible --name . \
      >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  echo "no window of $1 on ${display[$1]}" >&2
  return 1
}

# keys ARGS...: one xdotool command on every server.
keys() {
  local name
  for name in "${names[@]}"; do DISPLAY=${display[$name]} xdotool "$@"; done
}

# A player's while: runs left and right, fires, and presses Space now and
# then so that a game lost meanwhile starts again.
play() {
  local end round=0 side
  end=$(awk -v n="$(now)" -v s="$seconds" 'BEGIN { printf "%.3f", n + s }')
  while awk -v n="$(now)" -v e="$end" 'BEGIN { exit !(n < e) }'; do
    side=s
    [ $((round % 2)) -eq 1 ] && side=a
    keys keydown "$side"
    for _ in 1 2 3 4; do keys key Return; done
    keys keyup "$side"
    [ $((round % 8)) -eq 7 ] && keys key space
    round=$((round + 1))
  done
}

declare -A started
# sample WHEN: the time, and each program's and X server's CPU ticks so
# far, into files of the work folder.
sample() {
  local name
  now >"$work/$1.at"
  for name in "${names[@]}"; do
    ticks $(program_pids "$name") >"$work/$1.$name"
    ticks "${xvfb[$name]}" >"$work/$1.x_$name"
  done
}

# delta NAME: the ticks between samples `before` and `after`, of the
# processes in both (one that started or ended between counts nothing).
delta() {
  awk 'NR == FNR { a[$1] = $2; next } ($1 in a) { t += $2 - a[$1] }
       END { print t + 0 }' "$work/before.$1" "$work/after.$1"
}

# shares PHASE ROUND: the shares between the samples, one line per
# program into the rounds file.
shares() {
  local name hz wall
  hz=$(getconf CLK_TCK)
  wall=$(awk '{ print }' "$work/after.at" "$work/before.at" |
    awk 'NR == 1 { a = $1 } NR == 2 { print a - $1 }')
  for name in "${names[@]}"; do
    awk -v r="$2" -v p="$1" -v n="$name" -v hz="$hz" -v w="$wall" \
      -v c="$(delta "$name")" -v x="$(delta "x_$name")" \
      'BEGIN { printf "%s %s %s %.4f %.4f\n", r, p, n, c / hz / w, x / hz / w }' \
      >>"$work/rounds"
  done
}

: >"$work/rounds"
for round in $(seq 1 "$rounds"); do
  order=("${names[@]:$(((round - 1) % 3))}" "${names[@]:0:$(((round - 1) % 3))}")
  for name in "${order[@]}"; do
    (cd "$work" && DISPLAY=${display[$name]} exec ${command[$name]} \
      >/dev/null 2>&1) &
    started[$name]=$!
  done
  for name in "${names[@]}"; do wait_for_window "$name"; done
  sleep 2
  sample before
  sleep "$seconds"
  sample after
  shares title "$round"
  keys key space
  sleep 2
  sample before
  play
  sample after
  shares play "$round"
  for _ in 1 2 3; do keys key Escape; sleep 0.5; done
  for name in "${names[@]}"; do wait "${started[$name]}" || true; done
  echo "round $round: $(grep "^$round " "$work/rounds" | tr '\n' ';')"
done

# ratio PHASE FIELD NAME OVER: "median (low to high)" of the rounds'
# ratios of NAME's share over OVER's; FIELD 4 is the program's, 5 the X
# server's.
ratio() {
  awk -v p="$1" -v f="$2" -v a="$3" -v b="$4" '
    $2 == p && $3 == a { num[$1] = $f }
    $2 == p && $3 == b { den[$1] = $f }
    END {
      n = 0
      for (r in num) if (den[r] > 0) q[++n] = num[r] / den[r]
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
        if (q[j] < q[i]) { t = q[i]; q[i] = q[j]; q[j] = t }
      if (n == 0) { print "-"; exit }
      m = n % 2 ? q[(n + 1) / 2] : (q[n / 2] + q[n / 2 + 1]) / 2
      printf "%.2fx (%.2fx to %.2fx)", m, q[1], q[n]
    }' "$work/rounds"
}

# median PHASE FIELD NAME: the median share over the rounds.
median() {
  awk -v p="$1" -v f="$2" -v a="$3" '$2 == p && $3 == a { print $f }' \
    "$work/rounds" | sort -g | awk '{ v[NR] = $1 } END {
      printf "%.4f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# met RATIO GOAL: whether the median ratio is at most GOAL.
met() {
  awk -v r="${1%%x*}" -v g="$2" 'BEGIN { print (r != "-" && r <= g) ? "yes" : "**NO**" }'
}

row() {  # row WHAT PHASE FIELD NAME OVER GOAL
  local r goal=- ok=-
  r=$(ratio "$2" "$3" "$4" "$5")
  if [ -n "${6-}" ]; then
    goal="<= ${6}x"
    ok=$(met "$r" "$6")
  fi
  echo "| $1 | $r | $(median "$2" "$3" "$4") vs $(median "$2" "$3" "$5") | $goal | $ok |"
}

results=$source/bench/windows-results.md
{
  echo "# Windows build under wine: CPU"
  echo
  echo "Written by \`make windows-bench\` (bench/wine_cpu.sh) on $(date -u '+%Y-%m-%d %H:%M') UTC, on a machine with $(nproc) cores, load average $load at the start (the machine runs other work besides). zelmaris.exe, zelmaris-win32-reference.exe (a minimal Win32 program that draws a 320x200 buffer with StretchDIBits into a window covering the screen every 1/60 s) and the desktop build ran at the same time under wine $(wine --version 2>/dev/null | sed 's/^wine-//'), each on an Xvfb of 1280x800 of its own, in $rounds rounds that rotate which starts first, with the same keys pressed on every server in play. A share is CPU seconds per wall second over $seconds s: the program's (under wine, the .exe's with its prefix's wineserver) and its X server's. A ratio is the median of the rounds' ratios, with their range; beside it the median shares."
  echo
  echo "| Measure | Median ratio (range) | Shares, medians | Goal | Met |"
  echo "|---|---|---|---|---|"
  row "CPU on the title screen, over the reference" title 4 exe reference 0.3
  row "CPU in play, over the reference" play 4 exe reference 0.6
  row "X server CPU, title screen, over the reference's" title 5 exe reference
  row "X server CPU, in play, over the reference's" play 5 exe reference
  row "CPU in play, over the desktop build's" play 4 exe desktop
  echo
  echo "## Rounds"
  echo
  echo "| Round | Phase | Program | CPU | X server CPU |"
  echo "|---|---|---|---|---|"
  awk '{ printf "| %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5 }' "$work/rounds"
} >"$results"
cat "$results"

bench=$windows/zelmaris-present-bench.exe
if [ -f "$bench" ]; then
  for how in gdi d3d11; do
    DISPLAY=${display[exe]} "$wine_sh" "${run[exe]}" "$bench" "$how" 600
  done
fi
