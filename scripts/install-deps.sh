#!/usr/bin/env bash
# Installs the Debian packages Grabora needs. Idempotent and quiet when all are present.
#   install-deps.sh run    what building and starting Grabora needs
#   install-deps.sh package  that, plus what building the Debian package needs
#   install-deps.sh test   that, plus what the tests, fuzzers and benchmarks need
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-wayland qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgl-dev libjpeg-dev libpng-dev libtiff-dev zlib1g-dev libxcb1-dev libxcb-randr0-dev libxcb-shm0-dev
  libwayland-dev libwayland-bin
  xvfb icewm fonts-wqy-microhei fonts-liberation2 imagemagick
  libtesseract-dev tesseract-ocr-eng tesseract-ocr-chi-sim
)
package_packages=(dpkg-dev file)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14 clang-tidy-14 ccache
  xdotool xclip x11-apps x11-utils x11-xserver-utils dbus at-spi2-core python3-pyatspi
  python3 python3-pil fonts-dejavu-core fontconfig
  libjpeg-turbo-progs libvips-tools gifsicle giflib-tools
  lintian desktop-file-utils appstream
  sway xwayland xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk pipewire grim wl-clipboard wayvnc foot
  python3-dbus python3-gi
)
# Headless GNOME Shell and KWin with their portals, for gui_gnome and gui_kde; their recommendations
# (whole desktops) are not needed.
desktop_packages=(
  gnome-shell xdg-desktop-portal-gnome
  kwin-wayland xdg-desktop-portal-kde qtwayland5 plasma-workspace qml-module-org-kde-kirigami2
  qml-module-qtquick-controls2 qml-module-qtquick-layouts
)

packages=("${run_packages[@]}")
[ "${1:-run}" = package ] && packages+=("${package_packages[@]}")
[ "${1:-run}" = test ] && packages+=("${package_packages[@]}" "${test_packages[@]}")

missing_among() {  # prints the packages named that are not installed
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
  done
}
mapfile -t missing < <(missing_among "${packages[@]}")
desktops=()
[ "${1:-run}" = test ] && mapfile -t desktops < <(missing_among "${desktop_packages[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#desktops[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]} ${desktops[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
[ ${#missing[@]} -eq 0 ] || $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
[ ${#desktops[@]} -eq 0 ] || $sudo apt-get install -y -qq --no-install-recommends "${desktops[@]}" >/dev/null
