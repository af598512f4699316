#!/bin/sh
# traces.sh OUT REPLAY SOAKGEN MINUTES SEEDS RUN...: the replay tool built
# for another CPU, started by the command RUN... (the emulator and the
# tool, or the tool alone) with the tool's arguments after it, writes
# byte for byte the traces that the host's REPLAY writes: of every golden
# script, of the example demo, and of a random script of SOAKGEN's of
# MINUTES minutes for each seed in SEEDS (the game's random numbers, its
# single-precision particles and the picture hashes over thousands of
# pictures). Run from the repository's root; OUT is emptied first.
set -u
out=$1 replay=$2 soakgen=$3 minutes=$4 seeds=$5
shift 5
rm -rf "$out" && mkdir -p "$out"
failed=0

# check NAME EXPECTED ARGS...: runs the other build on ARGS into
# OUT/NAME and compares that with EXPECTED.
check() {
  name=$1 expected=$2
  shift 2
  "$@" > "$out/$name"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $* exited with $status"
    failed=1
  elif ! cmp "$out/$name" "$expected"; then
    echo "FAIL: $out/$name differs from $expected"
    failed=1
  else
    echo "ok: $name ($(wc -l < "$out/$name") lines)"
  fi
}

for script in tests/golden/*.script; do
  name=$(basename "$script" .script)
  check "$name.trace" "${script%.script}.trace" "$@" "$script"
done

# The demo replays with every picture agreeing (exit 3 where one differs).
"$replay" --demo docs/example.demo > "$out/demo-host.trace" || failed=1
check demo.trace "$out/demo-host.trace" "$@" --demo docs/example.demo

for seed in $seeds; do
  "$soakgen" --seed "$seed" --minutes "$minutes" > "$out/random-$seed.script"
  "$replay" "$out/random-$seed.script" > "$out/random-$seed-host.trace" ||
    failed=1
  check "random-$seed.trace" "$out/random-$seed-host.trace" "$@" \
    "$out/random-$seed.script"
done
exit $failed
