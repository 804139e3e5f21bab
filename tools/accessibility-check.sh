#!/usr/bin/env bash
# Checks the program the way a screen reader sees it: on a display of its own (Xvfb), with the
# accessibility bus (AT-SPI) on a session bus of its own, it starts the program and runs
# tools/accessibility-check.py, which lists each control's role and name and fails on a control
# without a name. accessibility-check.sh [path to court-samples]; the test suite runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/court-samples}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }

if [ -z "${COURT_A11Y_SESSION:-}" ]; then
    # A session bus of its own, ended with the check.
    COURT_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$program"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3; the display is used once it answers.
# Another X server starting beside it on the same machine can take the display from under it:
# then a new one is started.
start_display() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    display=$(tr -d '[:space:]' <"$work/display" 2>/dev/null || true)
    [ -n "$display" ] || return 1
    export DISPLAY=":$display"
    for _ in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
started=
for _ in 1 2 3; do
    start_display && { started=1; break; }
done
[ -n "$started" ] || { echo "no display could be started"; cat "$work/xvfb.log"; exit 1; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
mkdir -p "$work/home"
HOME="$work/home" LANG=C.UTF-8 LC_ALL= LANGUAGE= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids+=($!)

window=
for _ in $(seq 300); do
    window=$(xdotool search --classname '^court-samples$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || {
    echo "no window appeared on $DISPLAY"
    cat "$work/program.log" "$work/xvfb.log"
    exit 1
}
/usr/bin/python3 "$root/tools/accessibility-check.py" "$window"
