#!/bin/sh
# wine.sh DIR PROGRAM [ARGS...]: runs a Windows program under wine in the
# prefix DIR/prefix. No installer dialogs, no debug output, and a HOME of
# its own whose .asoundrc gives wine an audio device that plays into
# nothing. With ZELMARIS_NO_SOUND set, HOME is one without it: wine then
# finds no sound device. Wine reads the command line and file names in
# the Unix locale's encoding: the tests give UTF-8, whatever the locale.
#
# Each test runs in a prefix of its own, so that no test meets another's
# wineserver, desktop or X display:
#   wine.sh DIR --boot   makes the template DIR/prefix once (wineboot),
#                        and waits for the server of the boot to end;
#                        it removes runs an hour old, left by killed tests;
#   wine.sh DIR --copy   prints the folder RUN of a new prefix, a copy of
#                        the template (hard links; the registry, which
#                        wine rewrites, copied), with its wineserver
#                        started and kept running;
#   wine.sh RUN --end    ends that server and everything it runs, and
#                        removes RUN. Exit status 3 when the server had
#                        ended already: wine itself failed during the run.
# Debian's wineserver ends the moment its last program does (-p0); a
# program started while it ends gets "Connection reset by peer". Hence
# the server of a run is persistent, for at most kPersist seconds of
# idleness (should the test never call --end).
set -e
kPersist=300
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
case $1 in
  --boot)
    [ -f "$WINEPREFIX/system.reg" ] || env -u DISPLAY wineboot -i
    # Runs left by tests that were killed.
    [ ! -d "$dir/runs" ] ||
      find "$dir/runs" -mindepth 1 -maxdepth 1 -mmin +60 -exec rm -rf {} +
    exec wineserver -w
    ;;
  --copy)
    mkdir -p "$dir/runs"
    run=$(mktemp -d "$dir/runs/run.XXXXXX")
    cp -al "$WINEPREFIX" "$run/prefix"
    for reg in "$WINEPREFIX"/*.reg; do
      cp --remove-destination "$reg" "$run/prefix/"
    done
    WINEPREFIX=$run/prefix wineserver -p$kPersist < /dev/null > /dev/null 2>&1
    echo "$run"
    exit 0
    ;;
  --end)
    status=0
    if ! wineserver -k 2> /dev/null; then
      echo "wine.sh: wine's server of $dir had ended before the test did" >&2
      status=3
    fi
    wineserver -w
    rm -rf "$dir"
    exit $status
    ;;
esac
exec wine "$@"
