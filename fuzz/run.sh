#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for RUNS inputs each, all at once, over
# a working corpus seeded from the game's own files and fuzz/corpus/.
# Stops at the first crash, leak or sanitizer report of a target and
# leaves its reproducer in BUILD/artifacts/; each target's log is in
# BUILD/logs/.
#
#   fuzz/run.sh BUILD RUNS [TARGET...]   (default: every target)
#
# With FUZZ_KEEP=1 the inputs that reach code the seeds and fuzz/corpus/
# do not are then added to fuzz/corpus/, for the regression test to replay
# once committed.
set -euo pipefail

build=$(cd "$1" && pwd)
runs=$2
shift 2
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(load_image load_anim_image load_sound script demo)
cd "$(dirname "$0")/.."
mkdir -p "$build/logs" "$build/artifacts"
# The loaders' scratch files go to memory when it can.
[ -d /dev/shm ] && export TMPDIR=/dev/shm

seeds_of() {
  case "$1" in
    load_image | load_anim_image) echo bmp ;;
    load_sound) echo wav ;;
    script) echo tests/golden ;;
    demo) echo docs ;;
  esac
}

# SDL reserves a WAV's data chunk at the size its header gives, up to
# 4 GiB, before it finds the file too short. Here such a reservation fails
# as on a machine short of memory: SDL then refuses the file, which the
# loader must take like any other bad file.
asan_of() {
  local common=detect_leaks=1
  [ "$1" = load_sound ] &&
    common=$common:max_allocation_size_mb=512:allocator_may_return_null=1
  echo $common
}

fuzz_one() {
  local name=$1 work=$build/corpus/$1
  mkdir -p "$work" "fuzz/corpus/$name"
  cp "$(seeds_of "$name")"/*.{bmp,wav,script,demo} "$work"/ 2>/dev/null || true
  ASAN_OPTIONS=$(asan_of "$name") \
    "$build/fuzz/fuzz_$name" -runs="$runs" -close_fd_mask=2 \
      -artifact_prefix="$build/artifacts/$name-" "$work" "fuzz/corpus/$name" \
      > "$build/logs/$name.log" 2>&1
}

# Adds to fuzz/corpus/NAME what the working corpus covers beyond it and
# the seeds; the seeds themselves stay out.
keep_new() {
  local name=$1 base
  base=$(mktemp -d)
  cp "$(seeds_of "$name")"/*.{bmp,wav,script,demo} "fuzz/corpus/$name"/* \
    "$base"/ 2>/dev/null || true
  ls "$base" > "$base.before"
  ASAN_OPTIONS=$(asan_of "$name") "$build/fuzz/fuzz_$name" -merge=1 \
    -close_fd_mask=2 "$base" "$build/corpus/$name" >> "$build/logs/$name.log" 2>&1
  for f in "$base"/*; do
    grep -qxF "$(basename "$f")" "$base.before" || cp "$f" "fuzz/corpus/$name/"
  done
  rm -rf "$base" "$base.before"
}

start=$(date +%s)
pids=()
for name in "${names[@]}"; do
  fuzz_one "$name" &
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  log=$build/logs/${names[$i]}.log
  if wait "${pids[$i]}"; then
    echo "${names[$i]}: $(grep -E '^Done [0-9]+ runs' "$log")"
    [ "${FUZZ_KEEP:-0}" = 1 ] && keep_new "${names[$i]}"
  else
    echo "${names[$i]}: FAILED, see $log and $build/artifacts/" >&2
    grep -E 'ERROR|SUMMARY|broken promise' "$log" | head -5 >&2 || true
    failed=1
  fi
done
echo "fuzzing took $(($(date +%s) - start)) s real time"
exit $failed
