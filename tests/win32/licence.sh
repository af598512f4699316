#!/bin/bash
# The zip's LICENSE.txt is the copyright file, its lines ended the Windows
# way. Usage: licence.sh ZIP COPYRIGHT
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$1")
[ "$(head -c 200 "$work/zelmaris/LICENSE.txt" | grep -c $'\r$')" -gt 0 ] || {
  echo "FAIL: LICENSE.txt has no CRLF line ends" >&2
  exit 1
}
tr -d '\r' <"$work/zelmaris/LICENSE.txt" | cmp - "$2"
