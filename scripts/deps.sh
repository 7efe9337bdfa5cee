#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing glintboard need, if missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libcap-dev
  libgtest-dev
  libgif-dev
  clang libclang-rt-14-dev clang-format clang-tidy git
  xvfb xauth x11-utils fonts-urw-base35 fonts-dejavu-core
  fonts-terminus-otb
  desktop-file-utils appstream
  ola libola-dev
  libtomlplusplus-dev libsystemd-dev systemd
  qt6-httpserver-dev qt6-websockets-dev
  libmosquitto-dev mosquitto chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
