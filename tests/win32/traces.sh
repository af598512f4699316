#!/bin/sh
# traces.sh WINE_SH WINE_DIR REPLAY_EXE REPLAY SOAKGEN: the Windows replay
# tool under wine writes, byte for byte, the trace of every golden script
# and that of a long random script as the desktop build does, in a wine
# prefix of its own. What wine says on standard error is shown with a
# failure, so that a failure of wine itself is told from the program's.
set -u
wine_sh=$1 wine_dir=$2 replay_exe=$3 replay=$4 soakgen=$5
out=$wine_dir/traces
rm -rf "$out" && mkdir -p "$out"
run=$("$wine_sh" "$wine_dir" --copy) || exit 1
failed=0
trap '"$wine_sh" "$run" --end || failed=1; exit $failed' EXIT

# Runs SCRIPT under wine into OUT and compares it with EXPECTED.
check() {
  "$wine_sh" "$run" "$replay_exe" "$1" > "$2" 2> "$out/stderr"
  status=$?
  if [ "$status" -ne 0 ]; then
    fail "$replay_exe $1 exited with $status"
  elif ! cmp "$2" "$3"; then
    fail "$2 differs from $3"
  else
    echo "ok: $1 ($(wc -l < "$2") lines)"
  fi
}

# A failure, with what the run wrote on standard error.
fail() {
  echo "FAIL: $1"
  failed=1
  [ -s "$out/stderr" ] || return 0
  echo "standard error:"
  sed 's/^/  | /' "$out/stderr"
  ! grep -q '^wine' "$out/stderr" || echo "(wine's own message: wine failed)"
}

for script in tests/golden/*.script; do
  name=$(basename "$script" .script)
  check "$script" "$out/$name.trace" "${script%.script}.trace"
done

# Ten minutes of random play: the game's random numbers, its single-
# precision particles and the picture hashes over 30,000 pictures.
# A demo the Windows replay records over an earlier one, under a name
# outside ASCII, replaces it whole, as the desktop's does, byte for byte.
demo="$out/démo ü.demo"
printf 'zelmaris-demo 1\n1000 close\n' > "$demo"
"$replay" --quiet --record "$out/linux.demo" tests/golden/fire_and_hit.script \
  > /dev/null || failed=1
"$wine_sh" "$run" "$replay_exe" --quiet --record "$demo" \
  tests/golden/fire_and_hit.script > /dev/null
code=$?
if [ "$code" -ne 0 ]; then
  echo "FAIL: $replay_exe --record exited with $code"
  failed=1
elif ! cmp "$demo" "$out/linux.demo" || ls "$out" | grep -q 'part$'; then
  echo "FAIL: the demo recorded under wine is not the desktop's: $(ls "$out")"
  failed=1
else
  echo "ok: --record over an earlier demo"
fi

"$soakgen" --seed 2121 --minutes 10 > "$out/random.script"
"$replay" "$out/random.script" > "$out/random-linux.trace" || failed=1
check "$out/random.script" "$out/random-windows.trace" "$out/random-linux.trace"
