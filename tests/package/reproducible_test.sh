#!/bin/bash
# The release files come out byte for byte the same when the same commit
# is built again later in another folder: the Debian package, the source
# tarball, the Windows zip and the browser build's dist/. The first build
# of each is this tree's own (make test's: build/, build-web/,
# build-windows/); the second is made now from a copy of the tree in a
# folder of this build, with the same options. A zip or dist/ whose build
# is not beside the tree is left out, and said so.
# Usage: reproducible_test.sh SOURCE_DIR BUILD_DIR WEB_BUILD WINDOWS_BUILD
#        VERSION
set -euo pipefail

source=$1
build=$2
web=$3
windows=$4
version=$5
work=$(mktemp -d "$build/reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
copy=$work/a-copy-of-the-tree
git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
  echo "not a git checkout: no commit to build again"
  exit 77
}
# Both builds date their files to the commit, whose time the copy, with no
# .git of its own, cannot read.
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run LOG COMMAND...: runs it in the copy, its output kept for a failure.
run() {
  local log=$work/$1.log
  shift
  (cd "$copy" && "$@") >>"$log" 2>&1 || {
    tail -30 "$log" >&2
    fail "in the copy: $*"
  }
}

same() { # WHAT FIRST SECOND
  cmp -s "$2" "$3" || diff -r "$2" "$3" >/dev/null ||
    fail "$1 differs between $2 and $3"
  echo "same bytes: $1"
}

mkdir -p "$copy"
git -C "$source" ls-files -z --cached --others --exclude-standard |
  (cd "$source" && tar --null -T - -cf -) | tar -xf - -C "$copy"

# The source tarball, from a clone of the commit in another folder.
git clone -q --shared "$source" "$work/clone"
make -s -C "$source" --no-print-directory dist BUILD="$work/dist-first"
make -s -C "$work/clone" --no-print-directory dist BUILD="$work/dist-second"
same "source tarball" "$work/dist-first/zelmaris-$version.tar.gz" \
  "$work/dist-second/zelmaris-$version.tar.gz"

# The host build, as make test configures it, gives the package and the
# glyphs of the other two builds.
run host cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELMARIS_TESTS=OFF -DZELMARIS_WERROR=ON
run host cmake --build build -j4 --target zelmaris zelmaris-replay \
  zelmaris_dist zelmaris_platform
glyphs=$copy/build/generated/glyphs.cpp

pids=()
if [ -f "$windows/zelmaris.exe" ]; then
  (run windows cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=Release \
    -DZELMARIS_WERROR=ON -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DZELMARIS_GLYPHS="$glyphs" &&
    run windows cmake --build build-windows -j4) &
  pids+=($!)
fi
if [ -f "$web/dist/index.html" ]; then
  (run web emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
    -DZELMARIS_WERROR=ON -DZELMARIS_GLYPHS="$glyphs" &&
    run web cmake --build build-web -j4) &
  pids+=($!)
fi
(cd "$build" && cpack -B "$work/deb-first") >"$work/deb-first.log" 2>&1 ||
  fail "cpack of $build: $(tail -5 "$work/deb-first.log")"
run deb-second sh -c "cd build && cpack -B '$work/deb-second'"
for pid in "${pids[@]}"; do
  wait "$pid" || fail "a build of the copy failed (above)"
done

deb=$(cd "$work/deb-first" && ls zelmaris_*.deb)
same "Debian package $deb" "$work/deb-first/$deb" "$work/deb-second/$deb"
zip=zelmaris-$version-win64.zip
if [ -f "$windows/zelmaris.exe" ]; then
  same "Windows zip" "$windows/$zip" "$copy/build-windows/$zip"
else
  echo "left out: the Windows zip (no $windows/zelmaris.exe)"
fi
if [ -f "$web/dist/index.html" ]; then
  same "browser build's dist/" "$web/dist" "$copy/build-web/dist"
else
  echo "left out: the browser build's dist/ (no $web/dist/)"
fi
