#!/usr/bin/env bash
# Builds the program and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The tests read back what the program writes with the real readers: poppler's tools for PDFs,
# LibreOffice for the page count.
COURT_CMAKE_ARGS="-DCOURT_WERROR=ON -DCOURT_BENCH=ON ${COURT_CMAKE_ARGS:-}" "$root/tools/build.sh" check
ctest --test-dir "${BUILD_DIR:-$root/build}" --output-on-failure --parallel "$(nproc)"
