#!/usr/bin/env bash
# Installs what is missing, builds, and starts glintboard. Arguments go to the program
# (e.g. --port /dev/parport0).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target glintboard glintboard_anim
exec build/apps/glintboard "$@"
