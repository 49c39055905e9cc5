#!/usr/bin/env bash
# Installs everything, builds Grabora three ways and runs every test:
#   build/       the ordinary build: all tests, including the real program under Xvfb
#   build-asan/  the core and its tests under AddressSanitizer + UndefinedBehaviorSanitizer
#   build-fuzz/  libFuzzer harnesses of every reader, each run for FUZZ_SECONDS (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

echo "== ordinary build"
bash scripts/build.sh build
echo "== style of the changed files"
# Reports only until the tree has been formatted once with scripts/format.sh; then drop --report-only.
bash scripts/check-style.sh --report-only build
echo "== sanitizer build"
bash scripts/build.sh build-asan -DGRABORA_SANITIZE=ON -DGRABORA_BUILD_APP=OFF -DGRABORA_BUILD_CLI=ON -DGRABORA_BUILD_BENCH=OFF \
  -DGRABORA_CHECK_HEADERS=OFF
echo "== fuzz build"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRABORA_FUZZ=ON \
  -DGRABORA_BUILD_TESTS=OFF -DGRABORA_BUILD_APP=OFF -DGRABORA_BUILD_BENCH=OFF -DGRABORA_CHECK_HEADERS=OFF >/dev/null
cmake --build build-fuzz --target fuzzers --parallel "$(nproc)"

echo "== fuzzing every reader for ${FUZZ_SECONDS:-20} s"
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"

echo "== core tests under sanitizers"
ctest --test-dir build-asan -L core --output-on-failure -j "$(nproc)"

echo "== all tests"
ctest --test-dir build --output-on-failure -j "$(nproc)"
