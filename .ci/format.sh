#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format (Debian's) makes of it under the
# repository's .clang-format.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" format
cd "$root"
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} sources as clang-format makes them"
