#!/usr/bin/env bash
# Installs every Debian package that building, running and testing quorvel01
# needs. Safe to run again: it does nothing when everything is present.
set -euo pipefail
source "$(dirname "$0")/as-root.sh"

packages=(
  build-essential cmake make pkg-config python3
  qt6-base-dev qt6-base-private-dev qt6-translations-l10n qt6-svg-dev
  qt6-tools-dev qt6-l10n-tools
  libgl-dev libx11-dev
  qt6-wayland
  libgif-dev libwebp-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-ipafont-gothic
  xvfb xdotool x11-utils imagemagick weston dbus at-spi2-core openbox
  librsvg2-bin poppler-utils
  desktop-file-utils hicolor-icon-theme appstream
  git lintian
  clang-14 libclang-rt-14-dev clang-format-14
  # What a desktop usually has besides (graphics drivers, the accessibility
  # bridge, themes, a window manager's tools, picture and video tools): the
  # window and its tests must work among them, so CI has them too.
  libgl1-mesa-dri libatk-adaptor adwaita-icon-theme gnome-themes-extra obconf scrot x11-apps
  gifsicle webp ffmpeg python3-pil giflib-tools devscripts
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
RequireRoot "setup: missing packages (${missing[*]})"
export DEBIAN_FRONTEND=noninteractive
AsRoot apt-get update -qq
AsRoot apt-get install -y -qq --no-install-recommends "${missing[@]}"
