#!/bin/sh
# wine.sh DIR PROGRAM [ARGS...]: runs a Windows program under wine in the
# prefix DIR/prefix, which `wine.sh DIR --boot` makes once (wineboot) for
# all the tests. No installer dialogs, no debug output, and a HOME of its
# own whose .asoundrc gives wine an audio device that plays into nothing.
# With ZELMARIS_NO_SOUND set, HOME is one without it: wine then finds no
# sound device. `wine.sh DIR --wait` waits for the prefix's wineserver,
# which outlives its last program by a few seconds, to end: a program
# started meanwhile would share its desktop, made for another display.
# Wine reads the command line and file names in the Unix locale's
# encoding: the tests give UTF-8, whatever locale the machine has.
set -e
dir=$1
shift
mkdir -p "$dir/home"
[ -f "$dir/home/.asoundrc" ] ||
  printf 'pcm.!default { type null }\n' > "$dir/home/.asoundrc"
home=$dir/home
if [ -n "${ZELMARIS_NO_SOUND-}" ]; then
  home=$dir/home-silent
  mkdir -p "$home"
fi
export WINEPREFIX="$dir/prefix" HOME="$home" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
if [ "$1" = --boot ]; then
  [ -f "$WINEPREFIX/system.reg" ] || env -u DISPLAY wineboot -i
  exit 0
fi
[ "$1" != --wait ] || exec wineserver -w
exec wine "$@"
