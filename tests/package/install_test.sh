#!/bin/bash
# make install and make uninstall in a staging folder (DESTDIR), as the
# Makefile runs them: the install lays out the game's files, the uninstall
# removes every one of them and the game's own folders, and leaves a file
# of another program in a folder they shared.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source=$2
stage=$(mktemp -d "$build/install-test.XXXXXX")
trap 'rm -rf "$stage"' EXIT
prefix=/usr/local

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$stage$prefix/share/applications"
echo "[Desktop Entry]" >"$stage$prefix/share/applications/other.desktop"
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >/dev/null
for file in games/zelmaris lib/games/zelmaris/zelmaris \
  share/games/zelmaris/bmp/alien1.bmp share/man/man6/zelmaris.6.gz \
  share/applications/org.example.zelmaris.desktop; do
  [ -e "$stage$prefix/$file" ] || fail "make install laid no $file"
done

DESTDIR=$stage bash "$source/cmake/uninstall.sh" "$build" "$prefix" >/dev/null
left=$(cd "$stage" && find . ! -type d | sort)
[ "$left" = "./usr/local/share/applications/other.desktop" ] ||
  fail "make uninstall left or took: $left"
for dir in lib/games/zelmaris share/games/zelmaris share/doc/zelmaris; do
  [ ! -e "$stage$prefix/$dir" ] || fail "make uninstall left $dir/"
done
[ -z "$(ls "$build" | grep '^uninstall\.')" ] ||
  fail "make uninstall left its scratch folder in $build"
echo "make install and make uninstall: nothing of the game left"
