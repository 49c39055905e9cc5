#!/usr/bin/env bash
# Formats every C++ source of the tree with .clang-format (clang-format 14, Debian 12's).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.h' '*.cpp' ':!:tests/fixtures/*' | xargs -0 -r clang-format-14 -i
