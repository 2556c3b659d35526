#!/usr/bin/env bash
# Builds with warnings as errors and runs the whole suite twice: plain, then under ASan and UBSan,
# whose build compiles each library source alone, so a source that compiles only inside its batch
# fails there; builds the release preset (the benchmarks; its library objects are the plain build's,
# from ccache); then builds the fuzz targets with clang
# and runs each a few seconds on its corpus (a crash fails).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
for preset in dev asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done
echo "== release: configure and build (benchmarks)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
echo "== fuzz: configure and build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
echo "== fuzz: every target for 3 seconds"
bash scripts/fuzz.sh 3
