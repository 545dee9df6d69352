#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/tools/build.sh"
cd "$build"
# Every case is its own ctest test; run them over every core. The shuffled whole-suite runs take their
# order from GTEST_RANDOM_SEED: a fresh one each run unless it is set, printed so a failing order replays.
export GTEST_RANDOM_SEED="${GTEST_RANDOM_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}"
echo "run_tests: shuffled suites use GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED"
ctest --output-on-failure --timeout 1200 -j "${CTEST_JOBS:-$(nproc)}"
