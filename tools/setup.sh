#!/usr/bin/env bash
# Installs everything the project needs to build and test on Debian.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
# qt6-translations-l10n: Qt's Polish texts for its own dialogs and buttons.
# OpenGL for the 3D view: Qt's OpenGL widgets, the EGL context of the
# headless render and Mesa's drivers (its software renderer serves where there
# is no GPU); xvfb gives the OpenGL window tests a display of their own.
packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools libgl-dev libopengl-dev
          libegl-dev libqt6opengl6-dev libgl1-mesa-dri libegl-mesa0 xvfb
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
