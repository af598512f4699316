#!/bin/bash
# The Windows programs' resources, as Explorer and their Properties show
# them: each carries the game's icon at 16 to 64 pixels, whose 48 and 64
# pixel pictures are the Linux package's icons pixel for pixel, and a
# version resource naming the program, the product and its version.
# Usage: resources.sh WINDRES WORK_DIR VERSION ICON_DIR PROGRAM.exe...
# (ICON_DIR: the host build's dist/, holding icon-48/ and icon-64/)
set -euo pipefail

windres=$1
work=$(mktemp -d "$2/resources.XXXXXX")
version=$3
icons=$4
shift 4
trap 'rm -rf "$work"' EXIT
failed=0
for size in 48 64; do
  [ -f "$icons/icon-$size/zelmaris.png" ] || {
    echo "FAIL: no $icons/icon-$size/zelmaris.png (the host build's zelmaris_dist)" >&2
    exit 1
  }
done

fail() {
  echo "FAIL: $*" >&2
  failed=1
}

for program in "$@"; do
  name=$(basename "$program")
  "$windres" -i "$program" -O rc >"$work/$name.rc" ||
    { fail "$name: windres read no resources"; continue; }
  for value in "\"FileVersion\", \"$version\"" \
    "\"ProductVersion\", \"$version\"" "\"ProductName\", \"Zelmaris\"" \
    "\"OriginalFilename\", \"$name\"" "\"CompanyName\", \"The Zelmaris"; do
    grep -qF "VALUE $value" "$work/$name.rc" ||
      fail "$name: no VALUE $value in its version resource"
  done
  wrestool -x -t 14 "$program" -o "$work/$name.ico" 2>/dev/null || true
  [ -s "$work/$name.ico" ] || { fail "$name: no icon"; continue; }
  sizes=$(identify -format '%wx%h ' "$work/$name.ico")
  [ "$sizes" = "16x16 24x24 32x32 48x48 64x64 " ] ||
    fail "$name: icon sizes $sizes"
  for at in 3:48 4:64; do
    compare -metric AE "$work/$name.ico[${at%:*}]" \
      "$icons/icon-${at#*:}/zelmaris.png" null: 2>/dev/null ||
      fail "$name: its ${at#*:}-pixel icon is not the Linux package's"
  done
done
[ "$failed" -eq 0 ] && echo "icons and version $version in: $*"
