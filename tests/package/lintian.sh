#!/bin/bash
# lintian.sh DEB: lintian over a package of ours, every tag shown down to
# the experimental ones; errors, warnings and any hardening or
# unneeded-section tag fail. The host package's test and make package
# ARCH=... both run it.
set -uo pipefail
status=0
report=$(lintian --no-cfg --fail-on error,warning --display-level '>=pedantic' \
  --display-experimental "$1" 2>&1) || status=$?
printf 'lintian:\n%s\n' "$report"
if [ "$status" -ne 0 ]; then
  echo "FAIL: lintian exit status $status" >&2
  exit 1
fi
if grep -E '^[EW]: |hardening-|binary-has-unneeded-section' <<<"$report"; then
  echo "FAIL: lintian tags above" >&2
  exit 1
fi
