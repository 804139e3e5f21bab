#!/usr/bin/env bash
# Configures and builds the program and its tests in build/ (or $BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/deps.sh" build "$@"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${COURT_CMAKE_ARGS:-}
cmake --build "$build" --parallel
