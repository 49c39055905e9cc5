#!/usr/bin/env bash
# Installs everything, builds Grabora three ways and runs every test, printing each stage's time:
#   build/           the ordinary build (gcc, warnings as errors): the program, the tool, the
#                    benchmarks, and the tests of the real program (GUI sessions under Xvfb and
#                    headless sway, the package)
#   build-sanitize/  clang with AddressSanitizer, UBSan and libFuzzer's instrumentation: every unit
#                    test, the fixture replays, and each reader fuzzed for FUZZ_SECONDS (default 20)
#   build-tsan/      the suites of the code that runs on several threads, under ThreadSanitizer
# The sanitizer builds compile while the GUI sessions run: those mostly wait on the display.
set -euo pipefail
cd "$(dirname "$0")/.."

begun=$SECONDS
stage() {  # stage NAME COMMAND...: runs it and says how long it took
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    echo "== $name: $((SECONDS - start)) s (total $((SECONDS - begun)) s)"
}

base=$(bash scripts/change-base.sh)

sanitizer_builds() {
    # -O1 with line tables only, as the sanitizers' own advice goes: reports keep their lines and the
    # builds compile in about half the time.
    local quick=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG"
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG")
    CC=clang CXX=clang++ bash scripts/build.sh build-sanitize "${quick[@]}" -DGRABORA_FUZZ=ON -DGRABORA_WERROR=ON \
        -DGRABORA_BUILD_BENCH=OFF -DGRABORA_CHECK_HEADERS=OFF
    CC=clang CXX=clang++ bash scripts/build.sh build-tsan "${quick[@]}" -DGRABORA_TSAN=ON -DGRABORA_BUILD_APP=OFF \
        -DGRABORA_BUILD_CLI=ON -DGRABORA_BUILD_BENCH=OFF -DGRABORA_CHECK_HEADERS=OFF \
        -- codec_tests image_tests document_tests history_tests cli_tests
}

threaded_suites() {
    # Every kernel split into four bands and every parallel job of `process`, whatever the machine
    # has; two suites at a time. Races inside Qt's own (uninstrumented) libraries are suppressed.
    printf '%s\n' codec_tests image_tests document_tests history_tests cli_tests |
        GRABORA_THREADS=4 TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp" xargs -P 2 -I{} sh -c 'build-tsan/{} --gtest_brief=1 >build-tsan/{}.log 2>&1 &&
            echo "{}: $(tail -1 build-tsan/{}.log)" || { echo "{} FAILED:"; tail -60 build-tsan/{}.log; exit 1; }'
}

stage "dependencies" bash scripts/install-deps.sh test
stage "ordinary build" bash scripts/build.sh build -DGRABORA_WERROR=ON -DGRABORA_BUILD_UNIT_TESTS=OFF \
    -DGRABORA_CHECK_HEADERS=CHANGED -DGRABORA_CHECK_HEADERS_BASE="$base"
stage "style of the files changed since $(git rev-parse --short "$base")" bash scripts/check-style.sh build

echo "== sanitizer builds, in the background (build-sanitize.log)"
sanitizer_start=$SECONDS
nice -n 10 bash -c "$(declare -f sanitizer_builds); sanitizer_builds" >build-sanitize.log 2>&1 &
sanitizer_pid=$!
trap 'kill $sanitizer_pid 2>/dev/null || true' EXIT

stage "the real program: GUI sessions, Wayland, the package" \
    ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== waiting for the sanitizer builds"
if ! wait "$sanitizer_pid"; then
    tail -60 build-sanitize.log
    echo "== the sanitizer builds FAILED"
    exit 1
fi
trap - EXIT
echo "== sanitizer builds: $((SECONDS - sanitizer_start)) s (total $((SECONDS - begun)) s)"

stage "fuzzing every reader for ${FUZZ_SECONDS:-20} s" bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}" build-sanitize
stage "threaded suites under ThreadSanitizer" threaded_suites
stage "unit tests under AddressSanitizer and UBSan" \
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -LE 'gui|package'
echo "== all stages: $((SECONDS - begun)) s"
