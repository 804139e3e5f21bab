#!/usr/bin/env bash
# Builds the program and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
COURT_CMAKE_ARGS="-DCOURT_WERROR=ON -DCOURT_BENCH=ON ${COURT_CMAKE_ARGS:-}" "$root/tools/build.sh"
ctest --test-dir "${BUILD_DIR:-$root/build}" --output-on-failure --parallel "$(nproc)"
