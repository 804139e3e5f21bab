#!/usr/bin/env bash
# Builds the benchmark in build-bench/ (or $BENCH_DIR) and prints its tables.
#   bash tools/bench.sh             every measurement, peers included
#   bash tools/bench.sh --profile   also callgrind's instruction counts of the selection path and
#                                   of court-rtf2text
#   bash tools/bench.sh --modes     only the window and start-up, quiet, pinned to two cores and
#                                   under a load of the benchmark's own, side by side
# Without --modes the side-by-side table follows the full tables. Other arguments go to
# court-bench (--rounds N, --no-peers, --no-startup).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_DIR:-$root/build-bench}

profile=0
modes_only=0
args=()
for a in "$@"; do
    case "$a" in
    --profile) profile=1 ;;
    --modes) modes_only=1 ;;
    *) args+=("$a") ;;
    esac
done

"$root/tools/deps.sh" build bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOURT_BENCH=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel --target court-bench court-startup court-rtf2text

# The window, start-up and the office suite all want a home and a display: give them a
# temporary home and the offscreen platform, and keep Qt's platform chatter out of the tables.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/run"
export QT_LOGGING_RULES="qt.qpa.*=false"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

if [ "$modes_only" = 0 ]; then
    "$build/bench/court-bench" "${args[@]}"
fi
"$build/bench/court-bench" --modes

if [ "$profile" = 1 ]; then
    echo
    echo "callgrind, instruction counts: the reader, one round of selections, the stages, the walk"
    valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" \
        "$build/bench/court-bench" --no-peers --no-startup --rounds 1 >/dev/null 2>&1
    callgrind_annotate --inclusive=yes "$scratch/callgrind.out" 2>/dev/null |
        grep -E 'PROGRAM TOTALS|rtf::|handling::|ui::|documents::|QTextDocumentLayout::doLayout|QTextEngine::shapeText|QWidgetPrivate::syncBackingStore|QSaveFile::commit' |
        head -30 | cut -c1-150
    echo
    echo "callgrind, instruction counts: court-rtf2text converting every generated RTF file"
    mkdir -p "$scratch/text"
    valgrind --tool=callgrind --callgrind-out-file="$scratch/rtf2text.out" \
        "$build/bench/court-rtf2text" --outdir "$scratch/text" "$build"/documents/rtf/* >/dev/null 2>&1
    callgrind_annotate --inclusive=yes "$scratch/rtf2text.out" 2>/dev/null |
        grep -E 'PROGRAM TOTALS|rtf::toPlainText' | head -5 | cut -c1-150
fi
