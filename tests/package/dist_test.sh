#!/bin/bash
# The source tarball as someone downloading it meets it: `make dist` writes
# zelmaris-<version>.tar.gz, which unpacks in an empty folder into
# zelmaris-<version>/ with every committed file, and builds there into a
# game whose replay writes the very trace of the build tree's.
# Usage: dist_test.sh SOURCE_DIR VERSION REPLAY_PROGRAM
# (exit 77 outside a git checkout, which has no tarball to make)
set -euo pipefail

source=$1
version=$2
replay=$3
git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
  echo "not a git checkout: no tarball to test"
  exit 77
}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmaris dist.XXXXXX")
trap 'rm -rf "$work"' EXIT
tarball=$work/out/zelmaris-$version.tar.gz
unpacked=$work/empty/zelmaris-$version

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

make -s -C "$source" --no-print-directory dist BUILD="$work/out" >/dev/null
[ -f "$tarball" ] || fail "make dist wrote no $tarball"
mkdir "$work/empty"
tar -xzf "$tarball" -C "$work/empty"
[ "$(ls -A "$work/empty")" = "zelmaris-$version" ] ||
  fail "tarball does not unpack into zelmaris-$version/ alone"
grep -q "^project(zelmaris VERSION $version " "$unpacked/CMakeLists.txt" ||
  fail "CMakeLists.txt of the tarball is not version $version"
diff <(git -C "$source" ls-tree -r --name-only HEAD | sort) \
  <(cd "$unpacked" && find . ! -type d | sed 's|^\./||' | sort) ||
  fail "tarball's files differ from the committed ones"

if ! { cmake -S "$unpacked" -B "$unpacked/build" -DZELMARIS_TESTS=OFF &&
  cmake --build "$unpacked/build" -j4 --target zelmaris zelmaris-replay; } \
  >"$work/build.log" 2>&1; then
  tail -40 "$work/build.log" >&2
  fail "the tarball does not build"
fi
[ -x "$unpacked/build/zelmaris" ] || fail "no game built from the tarball"

printf '500 down space\n3000 down escape\n4000 down escape\n' >"$work/play.script"
(cd "$source" && "$replay" "$work/play.script") >"$work/reference.trace"
(cd "$unpacked" && build/tools/replay/zelmaris-replay "$work/play.script") \
  >"$work/tarball.trace" || fail "the tarball's replay exited with $?"
cmp -s "$work/reference.trace" "$work/tarball.trace" ||
  fail "the tarball's game plays differently from the build tree's"
echo "tarball builds and plays: $(basename "$tarball")"
