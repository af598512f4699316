#!/bin/bash
# Undoes `make install`: removes from $DESTDIR$PREFIX every file that
# `cmake --install BUILD_DIR --prefix PREFIX` puts there, and then the
# game's own folders once empty. The list is what the same build installs
# into a scratch folder now, so it holds for any PREFIX and DESTDIR, and a
# folder the game shares with others (share/applications, the icons' and
# manual's) keeps everything else it holds.
# Usage: uninstall.sh BUILD_DIR PREFIX (DESTDIR taken from the environment)
set -euo pipefail

build=$1
prefix=$2
target=${DESTDIR:-}$prefix
stage=$(mktemp -d "$build/uninstall.XXXXXX")
trap 'rm -rf "$stage"' EXIT

DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$stage$prefix"
find . ! -type d | sed 's|^\./||' | sort | while read -r file; do
  if [ -e "$target/$file" ] || [ -L "$target/$file" ]; then
    rm -f "$target/$file"
    echo "-- Removed: $target/$file"
  fi
done
# The game's folders, deepest first; rmdir leaves one that is not empty.
find . -mindepth 1 -type d -path '*zelmaris*' | sort -r | while read -r dir; do
  rmdir "$target/${dir#./}" 2>/dev/null || true
done
