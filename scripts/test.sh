#!/usr/bin/env bash
# Installs everything, builds Grabora four ways and runs every test:
#   build/       the ordinary build, warnings as errors: all tests, including the real program under Xvfb
#   build-asan/  the core, the tool and the program's widget tests under AddressSanitizer + UBSan
#   build-tsan/  the tests of the code that runs on several threads, under ThreadSanitizer
#   build-fuzz/  libFuzzer harnesses of every reader, each run for FUZZ_SECONDS (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

echo "== ordinary build"
bash scripts/build.sh build -DGRABORA_WERROR=ON
echo "== style of the changed files"
bash scripts/check-style.sh build
echo "== sanitizer build"
bash scripts/build.sh build-asan -DGRABORA_SANITIZE=ON -DGRABORA_BUILD_BENCH=OFF -DGRABORA_CHECK_HEADERS=OFF
echo "== thread sanitizer build"
bash scripts/build.sh build-tsan -DGRABORA_TSAN=ON -DGRABORA_BUILD_APP=OFF -DGRABORA_BUILD_CLI=ON \
  -DGRABORA_BUILD_BENCH=OFF -DGRABORA_CHECK_HEADERS=OFF -- codec_tests image_tests document_tests cli_tests
echo "== fuzz build"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRABORA_FUZZ=ON \
  -DGRABORA_BUILD_TESTS=OFF -DGRABORA_BUILD_APP=OFF -DGRABORA_BUILD_BENCH=OFF -DGRABORA_CHECK_HEADERS=OFF >/dev/null
cmake --build build-fuzz --target fuzzers --parallel "$(nproc)"

echo "== fuzzing every reader for ${FUZZ_SECONDS:-20} s"
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"

echo "== core and widget tests under sanitizers"
ctest --test-dir build-asan -L 'core|app' -LE 'gui|wayland' --output-on-failure -j "$(nproc)"

echo "== threaded tests under ThreadSanitizer"
# Every kernel split into four bands and every parallel job of `process`, whatever the machine has.
for suite in codec_tests image_tests document_tests cli_tests; do
  GRABORA_THREADS=4 "build-tsan/$suite" --gtest_brief=1
done

echo "== all tests"
ctest --test-dir build --output-on-failure -j "$(nproc)"
