#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/tools/build.sh"
cd "$build"
# Every case is its own ctest test; run them over every core. GTEST_RANDOM_SEED fixes the order of the
# shuffled whole-suite runs (otherwise gtest picks a seed and prints it).
ctest --output-on-failure --timeout 1200 -j "${CTEST_JOBS:-$(nproc)}"
