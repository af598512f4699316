#!/bin/sh
# wine.sh DIR PROGRAM [ARGS...]: runs a Windows program under wine in the
# prefix DIR/prefix, made on first use (wineboot) and kept for the later
# tests. No installer dialogs, no debug output, and a HOME of its own
# whose .asoundrc gives wine an audio device that plays into nothing.
# `wine.sh DIR --boot` only makes the prefix.
set -e
dir=$1
shift
mkdir -p "$dir/home"
[ -f "$dir/home/.asoundrc" ] ||
  printf 'pcm.!default { type null }\n' > "$dir/home/.asoundrc"
export WINEPREFIX="$dir/prefix" HOME="$dir/home" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$1" = --boot ]; then
  [ -f "$WINEPREFIX/system.reg" ] || env -u DISPLAY wineboot -i
  exit 0
fi
exec wine "$@"
