#!/usr/bin/env bash
# Installs what Grabora needs, builds it and starts it.
# Without an X display it says so and shows the main job headlessly instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
bash scripts/build.sh build

if [ -x build/grabora ] && [ -n "${DISPLAY:-}" ]; then
  exec build/grabora
fi

out=${TMPDIR:-/tmp}/grabora-demo
mkdir -p "$out"
if [ -z "${DISPLAY:-}" ]; then
  echo "No X display (DISPLAY is not set): Grabora's window cannot be shown here."
  echo "Showing its main job headlessly instead: a picture through the automatic effects."
else
  echo "The Grabora window is not built yet; showing its main job with grabora-cli instead."
fi
build/grabora-cli process examples/desktop.png -o "$out/desktop-processed.png" \
  --set Resize=1 --set Type=0 --set Percent=75 --set Sharpen=1 --set Border=1 --set Shadow=1
build/grabora-cli info "$out/desktop-processed.png"
echo "Written: $out/desktop-processed.png"
