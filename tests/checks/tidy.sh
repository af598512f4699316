#!/bin/bash
# tidy.sh BUILD_DIR SOURCE_DIR: clang-tidy, with the checks of .clang-tidy,
# over every file of the game and the platform that the host build
# compiles (its compile_commands.json), several files at once. The web
# device's files that need emscripten's headers are left to its build.
set -euo pipefail
build=$1
source=$2
jobs=$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy -p "$build" -j "$jobs" -quiet \
  "^$source/(shell|player|aliens|platform)/" >"$log" 2>&1 ||
  grep -qE '(warning|error):' "$log"; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -vE '^(clang-tidy|[0-9]+ warnings? generated)' >&2
  exit 1
fi
echo "clang-tidy: $(grep -c '^clang-tidy' "$log") files clean"
