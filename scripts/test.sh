#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test:
# the test suite, the same under AddressSanitizer + UndefinedBehaviorSanitizer, the port level
# under ThreadSanitizer, the packaging checks and a start of each installed program under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

step() { printf '\n== %s\n' "$*"; }

step "layout (clang-format)"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
step "levels (the README's table)" && scripts/check-levels.sh

step "build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINT_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

step "clang-tidy"
git ls-files 'core/*.cpp' 'port/*.cpp' 'editing/*.cpp' 'animation/*.cpp' 'effects/*.cpp' 'imaging/*.cpp' 'window/*.cpp' |
  grep -v /tests/ | xargs -P "$jobs" -n 4 clang-tidy -p build --quiet --warnings-as-errors='*' 2>/dev/null

step "AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLINT_WERROR=ON -DGLINT_SANITIZE=ON \
  -DGLINT_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

step "ThreadSanitizer (matrix link)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLINT_WERROR=ON -DGLINT_TSAN=ON \
  -DGLINT_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs"

step "install, desktop files and a start of each program"
scripts/check-install.sh build
