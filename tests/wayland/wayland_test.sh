#!/bin/bash
# wayland_test.sh GAME REPLAY OUT: the game on native Wayland, in a
# headless sway of its own (software rendering, no GPU), as a player
# meets it: the title on screen is the headless title picture scaled, a
# Space typed with wtype starts a game, Escape twice ends it with status
# 0; the same title where the window may have no surface; and a Wayland
# without EGL, where nothing can be shown: the game must end at once with
# "Unable to set graphics mode" and SDL's reason. Run from the
# repository's root. Run as root, sway and the game run as the user
# nobody, as a player's would.
set -u
game=$1 replay=$(realpath "$2") out=$3
rm -rf "$out" && mkdir -p "$out"
# What the user runs lies in a folder of its own that it can reach
# wherever the checkout is: the game, its pictures and sounds, and the
# XDG_RUNTIME_DIR, the user's alone.
home=$(mktemp -d /tmp/zelmaris-wayland.XXXXXX)
chmod 755 "$home"
cp "$game" "$home/zelmaris" && cp -r bmp wav "$home/"
game=./zelmaris run=$home/run
mkdir -m 0700 "$run"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$run"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# user COMMAND...: runs it as the user, in the Wayland session, in $home.
user() {
  "${as_user[@]}" env -i -C "$home" PATH=/usr/bin:/bin HOME="$run" \
    XDG_RUNTIME_DIR="$run" WAYLAND_DISPLAY=wayland-1 "$@"
}
# started COMMAND...: the same in the background, its process in $!
# (setpriv and env run it in their place).
started() {
  "${as_user[@]}" env -i -C "$home" PATH=/usr/bin:/bin HOME="$run" \
    XDG_RUNTIME_DIR="$run" WAYLAND_DISPLAY=wayland-1 "$@" &
}
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

printf 'output HEADLESS-1 resolution 1280x720\n' > "$home/sway.config"
started WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$home/sway.config" > "$out/sway.log" 2>&1
sway=$!
game_pid="" keyboard=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  [ -n "$keyboard" ] && kill "$keyboard" 2> /dev/null
  kill "$sway" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$home"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -S "$run/wayland-1" ] && break
  sleep 0.1
done
[ -S "$run/wayland-1" ] || { cat "$out/sway.log"; fail "sway did not start"; exit 1; }

# The title picture the headless device draws, as sway's output shows it
# full screen: scaled 3 times (the largest whole scale in 1280 x 720),
# centred on black.
"$replay" --quiet --until 2000 --frames "$out/frames" - < /dev/null > /dev/null
title=$(ls "$out"/frames/*.bmp | tail -n 1)
convert -size 1280x720 xc:black \
  \( "$title" -alpha off -filter point -resize 300% \) \
  -geometry +160+60 -composite "$out/expected.png"

# same_as EXPECTED SHOT: whether a screenshot shows every pixel alike.
same_as() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}
# shot NAME: a screenshot of the whole output, OUT/NAME.png.
shot() {
  user grim "$run/$1.png" && cp "$run/$1.png" "$out/$1.png"
}
# wait_for WHAT TEST...: takes screenshots for up to ten seconds until
# TEST succeeds on the latest (named OUT/WHAT.png).
wait_for() {
  local what=$1
  shift
  for _ in $(seq 50); do
    shot "$what" && "$@" "$out/$what.png" && return 0
    sleep 0.2
  done
  return 1
}
differs_from() { ! same_as "$1" "$2"; }

# ended WHAT: waits up to five seconds for the game to end, and checks
# that it ended with status 0.
ended() {
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2> /dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2> /dev/null; then
    fail "the game was still running after $1"
    kill "$game_pid"
  else
    wait "$game_pid"
    status=$?
    [ "$status" -eq 0 ] && echo "ok: $1 ended the game with 0" ||
      fail "after $1 the game ended with $status: $(cat "$out/game.log")"
  fi
  game_pid=""
}

# No picture path: without EGL a Wayland window has neither GL nor a
# surface. The game must say so, with SDL's reason, and end by itself
# within a second, not run where nobody sees it.
start=$(date +%s%N)
user SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
  SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1 \
  timeout 10 "$game" > "$out/nopath.log" 2>&1
status=$?
took=$((($(date +%s%N) - start) / 1000000))
if [ "$status" -ne 1 ]; then
  fail "with no picture path the game ended with $status, not 1"
elif ! grep -q "^Unable to set graphics mode" "$out/nopath.log" ||
  ! grep -q "^SDL: ..." "$out/nopath.log"; then
  fail "with no picture path the game said: $(cat "$out/nopath.log")"
elif [ "$took" -gt 1000 ]; then
  fail "with no picture path the game took $took ms to end"
else
  echo "ok: with no picture path the game ended in $took ms, saying:"
  sed 's/^/    /' "$out/nopath.log"
fi

# A keyboard for the seat from the start (the headless output has none):
# a wtype that types nothing for ten minutes. Each key's own wtype comes
# and goes, too briefly for a window to get its focus. A game started
# after one has gone crashes in SDL 2.26 (its Wayland keyboard updates
# the modifiers of a keymap it never got): the game that takes the keys
# comes last.
started wtype -s 600000
keyboard=$!

# The window surface forbidden (the environment's hint overrides the
# game's): the game shows its title through a renderer instead.
started SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
  SDL_FRAMEBUFFER_ACCELERATION=0 "$game" > "$out/game.log" 2>&1
game_pid=$!
if wait_for rendered same_as "$out/expected.png"; then
  echo "ok: without a window surface the title shows through a renderer"
else
  fail "without a window surface no title showed ($out/rendered.png)"
fi
kill "$game_pid"
wait "$game_pid"
game_pid=""

# The game as a player starts it.
started SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy "$game" \
  > "$out/game.log" 2>&1
game_pid=$!
if wait_for title same_as "$out/expected.png"; then
  echo "ok: the title on screen is the headless title, scaled"
else
  fail "the title never showed (last screenshot $out/title.png)"
fi
user wtype -k space
if wait_for playing differs_from "$out/expected.png"; then
  echo "ok: Space typed with wtype started a game"
else
  fail "Space started no game"
fi
user wtype -k Escape
wait_for back same_as "$out/expected.png" ||
  fail "Escape did not leave the game for the title"
user wtype -k Escape
ended "Escape twice"

exit $failed
