#!/usr/bin/env bash
# Builds and runs every test: the library natively, the library under Wine,
# and the fuzz targets for a bounded number of runs. Installs what is missing
# first (Debian 12, as root). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

install_dependencies
jobs=$(nproc)

echo "== native build and tests"
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_BENCH=ON >/dev/null
cmake --build build/native -j "$jobs"
ctest --test-dir build/native --output-on-failure --timeout 120 -j "$jobs"

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLVANE_FUZZ=ON -DTOLVANE_TESTS=OFF >/dev/null
cmake --build build/fuzz -j "$jobs"
run_fuzzers build/fuzz

echo "== windows build and tests under Wine"
configure_windows build/windows
cmake --build build/windows -j "$jobs"

# Real input and window placement under Wine depend on timing on a loaded
# machine: a GUI test (label gui) that fails is run once more before it
# counts. The other tests run once; a failure among them still lets the
# GUI tests run.
wine_tests() {
  local status=0
  ctest --test-dir build/windows --output-on-failure --timeout 300 --no-tests=error -LE gui || status=1
  ctest --test-dir build/windows --output-on-failure --timeout 300 --no-tests=error -L gui \
    --repeat until-pass:2 || status=1
  return "$status"
}
with_wine build/windows wine_tests
