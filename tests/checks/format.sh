#!/bin/bash
# format.sh SOURCE_DIR: every C++ file of the project keeps to its
# .clang-format; clang-format names each line that does not.
set -euo pipefail
cd "$1"
find shell player aliens platform tools tests bench fuzz \
  \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror
