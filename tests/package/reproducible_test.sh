#!/bin/bash
# The release files come out byte for byte the same when the same commit
# is built twice, in different folders and at different times: the
# Debian package, the source tarball, the Windows zip and the browser
# build's dist/. Two copies of the tree, in folders of this build with
# names of different lengths, are built from scratch a few seconds apart,
# side by side, as make test builds them; the tarball is made from the
# tree and from a clone of it elsewhere. A zip or dist/ whose compiler is
# missing (mingw-w64, emscripten) is left out, and said so.
# Usage: reproducible_test.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail

source=$1
build=$2
version=$3
work=$(mktemp -d "$build/reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
  echo "not a git checkout: no commit to build again"
  exit 77
}
# Both builds date their files to the commit, whose time the copies, with
# no .git of their own, cannot read.
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
windows=$(command -v x86_64-w64-mingw32-g++-posix || true)
web=$(command -v emcmake || true)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

same() { # WHAT FIRST SECOND (two files, or two folders)
  if [ -d "$2" ]; then
    diff -r "$2" "$3" >/dev/null || fail "$1 differs between $2 and $3"
  else
    cmp -s "$2" "$3" || fail "$1 differs between $2 and $3"
  fi
  echo "same bytes: $1"
}

# run COPY LOG COMMAND...: runs it in the copy, its output kept for a
# failure.
run() {
  local copy=$1 log=$1/$2.log
  shift 2
  (cd "$copy" && "$@") >>"$log" 2>&1 || {
    tail -30 "$log" >&2
    fail "in $copy: $*"
  }
}

# Builds the release files of a copy of the tree at COPY: the host build
# as make test configures it (its package and the glyphs of the other
# two), then the Windows and the browser builds side by side.
build_copy() {
  local copy=$1
  mkdir -p "$copy"
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && tar --null -T - -cf -) | tar -xf - -C "$copy"
  run "$copy" host cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELMARIS_TESTS=OFF -DZELMARIS_WERROR=ON
  run "$copy" host cmake --build build -j4 --target zelmaris zelmaris-replay \
    zelmaris_dist zelmaris_platform
  local glyphs=$copy/build/generated/glyphs.cpp pids=()
  if [ -n "$windows" ]; then
    (run "$copy" windows cmake -S . -B build-windows \
      -DCMAKE_BUILD_TYPE=Release -DZELMARIS_WERROR=ON \
      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZELMARIS_GLYPHS="$glyphs" &&
      run "$copy" windows cmake --build build-windows -j2) &
    pids+=($!)
  fi
  if [ -n "$web" ]; then
    (run "$copy" web emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
      -DZELMARIS_WERROR=ON -DZELMARIS_GLYPHS="$glyphs" &&
      run "$copy" web cmake --build build-web -j2) &
    pids+=($!)
  fi
  run "$copy" deb sh -c "cd build && cpack -B '$copy/deb'"
  for pid in "${pids[@]}"; do
    wait "$pid" || fail "a build of $copy failed (above)"
  done
}

one=$work/one
two=$work/the-second-copy-of-the-tree
build_copy "$one" &
first=$!
sleep 3
build_copy "$two" || fail "the second copy's build failed"
wait "$first" || fail "the first copy's build failed"

# The source tarball, from the tree and from a clone of it elsewhere.
git clone -q --shared "$source" "$work/clone"
make -s -C "$source" --no-print-directory dist BUILD="$work/dist-first"
make -s -C "$work/clone" --no-print-directory dist BUILD="$work/dist-second"
same "source tarball" "$work/dist-first/zelmaris-$version.tar.gz" \
  "$work/dist-second/zelmaris-$version.tar.gz"

deb=$(cd "$one/deb" && ls zelmaris_*.deb)
same "Debian package $deb" "$one/deb/$deb" "$two/deb/$deb"
zip=zelmaris-$version-win64.zip
if [ -n "$windows" ]; then
  same "Windows zip" "$one/build-windows/$zip" "$two/build-windows/$zip"
else
  echo "left out: the Windows zip (no mingw-w64)"
fi
if [ -n "$web" ]; then
  same "browser build's dist/" "$one/build-web/dist" "$two/build-web/dist"
else
  echo "left out: the browser build's dist/ (no emscripten)"
fi
