#!/usr/bin/env bash
# Builds the Debian package of Grabora (build/grabora_<version>-1_<arch>.deb) and installs it
# with apt, which brings in the libraries it depends on. Idempotent.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package
bash scripts/build.sh build
(cd build && cpack -G DEB >/dev/null)
package=$(ls -t build/grabora_*.deb | head -n 1)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
$sudo apt-get install -y -qq "./$package" >/dev/null
echo "Installed $package: run grabora, or grabora-cli --help"
