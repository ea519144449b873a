#!/usr/bin/env bash
# Installs everything the project needs to build and test on Debian.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools libgl-dev libegl-dev
          libgl1-mesa-dri libegl-mesa0 libqt6opengl6-dev xvfb xauth
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
