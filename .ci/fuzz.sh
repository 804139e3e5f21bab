#!/usr/bin/env bash
# Builds the RTF reader's libFuzzer target with address and undefined-behaviour sanitizers and
# runs it on a copy of the seed corpus. Exits non-zero on any crash, leak, timeout or OOM, and
# when the reader's plain text and its document disagree (the target aborts).
#
# Environment: FUZZ_BUILD_DIR (default build-fuzz/), FUZZ_SECONDS (60), FUZZ_JOBS (up to 12),
# FUZZ_KEEP (keep the working folder and say where it is).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
cores=$(nproc)
jobs=${FUZZ_JOBS:-$((cores > 12 ? 12 : cores))}

"$root/tools/deps.sh" build fuzz
CC=clang-14 CXX=clang++-14 cmake -S "$root/rtf/fuzz/project" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOURT_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_reader
binary=$(find "$build" -name fuzz_reader -type f -perm -u+x | head -n 1)

work=$(mktemp -d)
if [[ -z ${FUZZ_KEEP:-} ]]; then
    trap 'rm -rf "$work"' EXIT
fi
cp -r "$root/rtf/fuzz/seeds" "$work/corpus"
mkdir -p "$work/artifacts"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/rtf/fuzz/lsan.supp:print_suppressions=0"

cd "$work"
status=0
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=2048 -dict="$root/rtf/fuzz/rtf.dict" -jobs="$jobs" -workers="$jobs" -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" corpus >"$work/fuzz.out" 2>&1 || status=$?

executions=$(cat fuzz-*.log 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' |
    awk '{ s += $1 } END { print s + 0 }')
echo "fuzz_reader: $jobs workers, ${seconds}s each, $executions executions in total"

findings=$(find "$work/artifacts" -type f | wc -l)
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:' \
    fuzz-*.log 2>/dev/null; then
    findings=$((findings + 1))
fi
if ((findings > 0 || status != 0)); then
    echo "fuzz_reader found problems (exit status $status):" >&2
    ls -l "$work/artifacts" >&2
    grep -hE -A30 'ERROR: |runtime error:' fuzz-*.log | head -n 120 >&2 || true
    if [[ -n ${FUZZ_KEEP:-} ]]; then
        echo "kept in $work" >&2
    else
        mkdir -p "$build/findings"
        cp -r "$work/artifacts/." "$build/findings/" 2>/dev/null || true
        echo "artifacts copied to $build/findings" >&2
    fi
    exit 1
fi
