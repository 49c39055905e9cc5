#!/usr/bin/env bash
# Runs every libFuzzer harness in build-fuzz/ for the given seconds (default 60), seeded from
# tests/fixtures/<format>/ and, when it is there, the shared corpus beside the checkout.
# Crashing inputs are kept in build-fuzz/artifacts/ and fail the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shared=../shared/corpus
declare -A shared_dirs=([bmp]="bmp bmpsuite" [pcx]="pcx" [png]="png pngsuite" [jpeg]="jpeg" [tiff]="tiff" [gif]="gif")
mkdir -p build-fuzz/artifacts
status=0
for harness in build-fuzz/fuzz/fuzz_* build-fuzz/fuzz_*; do
  [ -x "$harness" ] || continue
  format=${harness##*/fuzz_}
  work=$(mktemp -d)
  seeds=(tests/fixtures/"$format")
  if [ -d "$shared" ]; then
    for dir in ${shared_dirs[$format]:-}; do [ -d "$shared/$dir" ] && seeds+=("$shared/$dir"); done
  fi
  echo "fuzz_$format: ${seconds}s from ${seeds[*]}"
  if ! "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -print_final_stats=0 \
       -artifact_prefix=build-fuzz/artifacts/"$format"- "$work" "${seeds[@]}" >"$work.log" 2>&1; then
    echo "fuzz_$format FAILED:"; tail -40 "$work.log"; status=1
  fi
  rm -rf "$work" "$work.log"
done
[ -d "$shared" ] || echo "(shared corpus not found beside the checkout: seeded from tests/fixtures only)"
exit $status
