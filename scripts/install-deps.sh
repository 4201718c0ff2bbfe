#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run again: apt-get skips what is already present.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkgconf
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-multimedia-dev libgl-dev qt6-webengine-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libfluidsynth-dev fluidsynth timgm6mb-soundfont
  librtmidi-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth poppler-utils sox fonts-dejavu-core
  # A window manager for the tests of where windows come back: it frames a
  # window only once it is shown, as desktops do.
  openbox libxcb1-dev
  # The fonts of a desktop: Arial's metrics (the windows ask for Arial) and
  # the URW faces that printing brings, so tests see what users see.
  fonts-liberation2 fonts-urw-base35
  planetblupi-music-midi libsmf-dev python3-mido
)

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
