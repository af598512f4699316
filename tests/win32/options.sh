#!/bin/sh
# options.sh WINE_SH WINE_DIR GAME_EXE VERSION: zelmaris.exe under wine
# answers --help and --version on standard output with status 0, and
# refuses a bad command line with one line naming it and the usage on
# standard error, status 2. It runs in an empty folder with no X display,
# so a program that opened its window or read its assets would fail with
# status 1 instead. The desktop's own options are unknown here. The runs
# have a wine prefix of their own.
set -u
wine_sh=$1 wine_dir=$2 game=$3 version=$4
prefix=$("$wine_sh" "$wine_dir" --copy) || exit 1
folder=$(mktemp -d)
failed=0
trap 'rm -rf "$folder"; "$wine_sh" "$prefix" --end || failed=1; exit $failed' EXIT
cd "$folder" || exit 1

# Runs the game with ARGS, standard output and error into out and err,
# their Windows line ends (CR LF) made plain line feeds.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$wine_sh" "$prefix" "$game" "$@" \
    > out.crlf 2> err.crlf
  status_of_run=$?
  tr -d '\r' < out.crlf > out
  tr -d '\r' < err.crlf > err
  return $status_of_run
}

fail() {
  echo "FAIL: zelmaris.exe $1: $2"
  failed=1
}

# ARGS... -- expected status, standard output's first line, standard
# error's content (or "-" for none).
answers() {
  status=$1 first=$2
  shift 2
  run "$@"
  code=$?
  [ "$code" -eq "$status" ] || fail "$*" "status $code, not $status"
  [ ! -s err ] || fail "$*" "standard error: $(cat err)"
  [ "$(head -n 1 out)" = "$first" ] || fail "$*" "first line $(head -n 1 out)"
}

answers 0 "usage: zelmaris [--volume N] [--record FILE] [--play FILE]" --help
grep -q -- '--version  *show the version and exit' out ||
  fail --help "no --version line"
grep -q 'bmp and wav folders' out || fail --help "no word of the assets"
cp out usage
answers 0 "usage: zelmaris [--volume N] [--record FILE] [--play FILE]" -h
cmp -s out usage || fail -h "a usage other than --help's"
answers 0 "zelmaris $version" --version
[ "$(wc -l < out)" -eq 1 ] || fail --version "more than one line"

# ARGS... after the expected first line of standard error.
refuses() {
  message=$1
  shift
  run "$@"
  code=$?
  [ "$code" -eq 2 ] || fail "$*" "status $code, not 2"
  [ ! -s out ] || fail "$*" "standard output: $(cat out)"
  { printf '%s\n' "$message"; cat usage; } | cmp -s - err ||
    fail "$*" "standard error: $(cat err)"
}

refuses "zelmaris: unknown option '--window'" --window
refuses "zelmaris: unknown option '--scale'" --scale 2
refuses "zelmaris: unexpected argument 'extra'" extra
refuses "zelmaris: unknown option '--démo'" --démo
refuses "zelmaris: --record needs a value" --record
refuses "zelmaris: --help takes no value" --help=all
refuses "zelmaris: cannot read the demo 'none.demo': No such file or directory" \
  --play none.demo
refuses "zelmaris: one demo at a time: --record or --play, once" \
  --record r.demo --play r.demo
refuses "zelmaris: unknown option '--bogus'" --bogus --help

# With no window to open, the game itself fails: proof that the runs
# above ended before they tried. Such a run, like one that only answers,
# leaves the demo it was to record into as it was, and nothing beside it,
# under a name outside ASCII too.
run
code=$?
[ "$code" -eq 1 ] || fail "(no options)" "status $code without a display"
printf 'zelmaris-demo 1\n1000 close\n' > 'démo ü.demo'
cp 'démo ü.demo' earlier.demo
for last in --help --window; do
  run --record "démo ü.demo" $last
  cmp -s 'démo ü.demo' earlier.demo ||
    fail "--record 'démo ü.demo' $last" "the earlier demo changed"
done
[ "$(ls | grep -c part)" -eq 0 ] || fail "--record" "files left: $(ls)"
[ "$failed" -eq 0 ] && echo "ok: zelmaris.exe's command line"
exit $failed
