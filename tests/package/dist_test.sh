#!/bin/bash
# The source tarball as someone downloading it meets it: `make dist` writes
# zelmaris-<version>.tar.gz, which unpacks in an empty folder into
# zelmaris-<version>/ with every committed file, and builds there, with
# g++ in Release and with clang++, free of warnings, into games whose
# replays write the very trace of the build tree's.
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

# Built as a packager builds it, with neither the developers' -Werror nor
# the tests: Release with g++ (-O3), and with clang++, side by side. A
# warning fails the test here, where it cannot stop a user's build.
build() { # NAME CMAKE_ARGS...
  local name=$1
  shift
  if ! { cmake -S "$unpacked" -B "$work/$name" -DZELMARIS_TESTS=OFF "$@" &&
    cmake --build "$work/$name" -j4 --target zelmaris zelmaris-replay; } \
    >"$work/$name.log" 2>&1; then
    tail -40 "$work/$name.log" >&2
    echo "the tarball does not build ($name)" >"$work/$name.failed"
  fi
}
build gcc-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ &
build clang -DCMAKE_CXX_COMPILER=clang++ &
wait

printf '500 down space\n3000 down escape\n4000 down escape\n' >"$work/play.script"
(cd "$source" && "$replay" "$work/play.script") >"$work/reference.trace"
for name in gcc-release clang; do
  [ ! -f "$work/$name.failed" ] || fail "$(cat "$work/$name.failed")"
  ! grep -n 'warning:' "$work/$name.log" >&2 ||
    fail "the tarball's $name build warns"
  [ -x "$work/$name/zelmaris" ] || fail "no game built from the tarball ($name)"
  (cd "$unpacked" && "$work/$name/tools/replay/zelmaris-replay" \
    "$work/play.script") >"$work/$name.trace" ||
    fail "the tarball's replay ($name) exited with $?"
  cmp -s "$work/reference.trace" "$work/$name.trace" ||
    fail "the tarball's game ($name) plays differently from the build tree's"
done
echo "tarball builds with g++ (Release) and clang++, and plays:" \
  "$(basename "$tarball")"
