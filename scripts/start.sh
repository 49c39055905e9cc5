#!/usr/bin/env bash
# Installs what Grabora needs, builds it and starts it.
# Without an X display it says so and shows the main job headlessly instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
bash scripts/build.sh build

if [ -n "${DISPLAY:-}" ]; then
  exec build/grabora
fi

out=${TMPDIR:-/tmp}/grabora-demo
mkdir -p "$out"
echo "No X display (DISPLAY is not set): Grabora's window cannot be shown here."
echo "Capturing a private virtual screen instead (Xvfb with the icewm desktop), then processing a picture."
for n in $(seq 90 199); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill ${icewm:-} $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display icewm >/dev/null 2>&1 &
icewm=$!
# The delay lets icewm draw its task bar before the screen is read.
DISPLAY=$display build/grabora-cli capture --full --delay 1500 -o "$out/screen.png"
kill "$icewm" "$xvfb" 2>/dev/null || true
wait "$icewm" "$xvfb" 2>/dev/null || true
trap - EXIT
echo "Written: $out/screen.png (the whole virtual screen, captured by grabora-cli capture)"
build/grabora-cli process examples/desktop.png -o "$out/desktop-processed.png" \
  --set Resize=1 --set Type=0 --set Percent=75 --set Sharpen=1 --set Border=1 --set Shadow=1
build/grabora-cli info "$out/desktop-processed.png"
echo "Written: $out/desktop-processed.png"
