#!/usr/bin/env bash
# Runs every libFuzzer harness in BUILD_DIR (default build-sanitize/) for the given seconds (default 60),
# two at a time, seeded from tests/fixtures/<format>/ and, when it is there, the shared corpus
# beside the checkout. Crashing inputs are kept in BUILD_DIR/artifacts/ and fail the run.
#   fuzz.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-sanitize}
shared=../shared/corpus
declare -A shared_dirs=([bmp]="bmp bmpsuite" [pcx]="pcx" [png]="png pngsuite" [jpeg]="jpeg" [tiff]="tiff" [gif]="gif")
mkdir -p "$build/artifacts"
[ -d "$shared" ] || echo "(shared corpus not found beside the checkout: seeded from tests/fixtures only)"

fuzz_one() {  # harness: its findings and the tail of its log on failure
    local harness=$1 format=${1##*/fuzz_} work
    work=$(mktemp -d)
    local seeds=(tests/fixtures/"$format")
    if [ -d "$shared" ]; then
        for dir in ${shared_dirs[$format]:-}; do [ -d "$shared/$dir" ] && seeds+=("$shared/$dir"); done
    fi
    local status=0
    "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -print_final_stats=0 \
        -artifact_prefix="$build/artifacts/$format-" "$work" "${seeds[@]}" >"$work.log" 2>&1 || status=$?
    if [ "$status" = 0 ]; then
        echo "fuzz_$format: ${seconds}s from ${seeds[*]}: no finding"
    else
        echo "fuzz_$format FAILED:"; tail -40 "$work.log"
    fi
    rm -rf "$work" "$work.log"
    return "$status"
}
export -f fuzz_one
export seconds build shared
export shared_dirs_spec="$(declare -p shared_dirs)"

harnesses=()
for harness in "$build"/fuzz_*; do [ -x "$harness" ] && harnesses+=("$harness"); done
[ ${#harnesses[@]} -gt 0 ] || { echo "no fuzz harness in $build (configure with -DGRABORA_FUZZ=ON)"; exit 1; }
printf '%s\n' "${harnesses[@]}" | xargs -P 2 -I{} bash -c 'eval "$shared_dirs_spec"; fuzz_one "$1"' _ {}
