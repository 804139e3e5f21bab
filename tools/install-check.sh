#!/usr/bin/env bash
# Checks the Debian package the way a person installs it: makes a clean Debian 12 with
# debootstrap in build-install-check/chroot/ (or under $INSTALL_CHECK_DIR), installs the package
# there with `apt-get install ./court-samples_*.deb`, starts the installed program under Xvfb and
# takes screenshots of its window with a document shown and of its About box (document.png and
# about.png beside the chroot, with the logs). Prints what the install added and how long it and
# the program's start took. Needs root (sudo otherwise) and the network; not part of CI.
#
# install-check.sh [package.deb]   (default: the one tools/package.sh writes, built if missing)
# Environment: INSTALL_CHECK_DIR, DEBIAN_MIRROR (default http://deb.debian.org/debian),
# INSTALL_CHECK_APT_OPTIONS (for the package's install: --no-install-recommends measures the least
# a system needs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=INSTALL_CHECK_DIR,DEBIAN_MIRROR,INSTALL_CHECK_APT_OPTIONS,PACKAGE_BUILD_DIR \
        "$0" "$@"
fi
"$root/tools/deps.sh" install-check

deb=${1:-}
if [ -z "$deb" ]; then
    "$root/tools/package.sh" >/dev/null
    deb=$(ls "${PACKAGE_BUILD_DIR:-$root/build-package}"/court-samples_*.deb)
fi
deb=$(realpath "$deb")
work=$(realpath -m "${INSTALL_CHECK_DIR:-$root/build-install-check}")
target=$work/chroot
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

in_chroot() { chroot "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"; }
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

unmount() {
    for fs in proc sys dev/pts; do
        if mountpoint -q "$target/$fs"; then umount "$target/$fs"; fi
    done
}
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    unmount
}
trap cleanup EXIT

echo "install-check: a clean Debian 12 in $target"
# The folder is made afresh; one that holds something else than an earlier check is left be.
if [ -e "$work" ] && [ ! -d "$target" ]; then
    echo "install-check: $work exists and holds no earlier check; choose another INSTALL_CHECK_DIR"
    exit 1
fi
unmount
rm -rf --one-file-system "$work"
mkdir -p "$work"
start=$(now)
debootstrap --variant=minbase bookworm "$target" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
echo "  debootstrap: $(seconds "$start" "$(now)") s, $(du -smx "$target" | cut -f1) MB"
mount -t proc proc "$target/proc"
in_chroot apt-get update -qq

cp "$deb" "$target/root/"
before=$(du -smx "$target" | cut -f1)
start=$(now)
in_chroot sh -c "cd /root && apt-get install -y ${INSTALL_CHECK_APT_OPTIONS:-} ./$(basename "$deb")" \
    >"$work/install.log" 2>&1 || { tail -30 "$work/install.log"; exit 1; }
elapsed=$(seconds "$start" "$(now)")
in_chroot apt-get clean
after=$(du -smx "$target" | cut -f1)
echo "  apt-get install ${INSTALL_CHECK_APT_OPTIONS:+$INSTALL_CHECK_APT_OPTIONS }./$(basename "$deb"): $elapsed s;" \
    "$(grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$work/install.log")"
echo "  $(grep -E '^After this operation' "$work/install.log")" \
    "Measured: $((after - before)) MB; the program's own: $(in_chroot dpkg-query -W \
    -f='${Installed-Size}' court-samples) KB"
in_chroot sh -c 'command -v court-samples; ls /usr/share/applications/kz.* /usr/share/metainfo/*' |
    sed 's/^/  /'

# What the screenshots need, installed after the measurement.
in_chroot apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils xdotool imagemagick \
    >/dev/null 2>&1
# Xvfb picks a free display and writes its number to fd 3.
chroot "$target" env -i PATH=/usr/bin:/bin Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp \
    3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display=$(tr -d '[:space:]' <"$work/display")
[ -n "$display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
on_display() { in_chroot env DISPLAY=":$display" "$@"; }
# The program's mapped windows, by their class: "<id> <title>".
windows() {
    on_display xwininfo -root -tree 2>/dev/null |
        sed -n 's/^ *\(0x[0-9a-f]*\) "\(.*\)": ("court-samples" "court-samples").*/\1 \2/p'
}

start=$(now)
chroot "$target" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY=":$display" \
    /usr/bin/court-samples >"$work/program.log" 2>&1 &
pids+=($!)
main=
for _ in $(seq 200); do
    main=$(windows | awk '{ print $1; exit }')
    [ -n "$main" ] && break
    sleep 0.05
done
[ -n "$main" ] || { echo "no window appeared"; cat "$work/program.log"; exit 1; }
echo "  /usr/bin/court-samples: its window is mapped $(seconds "$start" "$(now)") s after the start"
sleep 1
on_display xprop -id "$main" WM_CLASS _NET_WM_NAME | sed 's/^/  /'
echo "  window icon: $(on_display xprop -id "$main" -notype _NET_WM_ICON | grep -o 'Icon ([0-9x ]*)' |
    tr '\n' ' ')"

# A person's first steps: the first category opened, its first document shown; then the About
# box from the toolbar. The window sits where the program centres it (no window manager).
read -r x y < <(on_display xwininfo -id "$main" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } END { print x, y }')
on_display xdotool mousemove $((x + 100)) $((y + 98)) click 1 sleep 0.3 key Right sleep 0.3 \
    key Down sleep 1
on_display import -window root /root/document.png
on_display xdotool mousemove $((x + 81)) $((y + 41)) click 1 sleep 1
about=$(windows | awk '$1 != "'"$main"'" { print $1; exit }')
[ -n "$about" ] || { echo "the About box did not open"; exit 1; }
echo "  About box: $(windows | awk '$1 != "'"$main"'" { $1 = ""; print; exit }')"
if [ "$(on_display xprop -id "$about" -notype 32c _NET_WM_ICON | md5sum)" = \
    "$(on_display xprop -id "$main" -notype 32c _NET_WM_ICON | md5sum)" ]; then
    echo "  the About box wears the main window's icon"
else
    echo "  the About box's icon differs from the main window's"
    exit 1
fi
on_display import -window root /root/about.png
cp "$target/root/document.png" "$target/root/about.png" "$work/"
echo "  screenshots: $work/document.png, $work/about.png"
