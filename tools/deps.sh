#!/usr/bin/env bash
# Installs the Debian packages a task needs, when any is missing:
# deps.sh build|fuzz|bench|run|format|check|icons|package|install-check|windows ...
# Uses sudo when not run as root.
set -euo pipefail

packages=()
for group in "$@"; do
    case "$group" in
    build) packages+=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
                      libgl-dev fonts-liberation2 qt6-tools-dev qt6-l10n-tools
                      qt6-translations-l10n libqt6svg6) ;;
    fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    bench) packages+=(pandoc unrtf libreoffice-writer-nogui valgrind) ;;
    run) packages+=(xdg-utils) ;;
    format) packages+=(clang-format) ;;
    check) packages+=(poppler-utils libreoffice-writer-nogui desktop-file-utils appstream
                      xvfb xdotool dbus at-spi2-core python3-pyatspi) ;;
    icons) packages+=(librsvg2-bin) ;;
    package) packages+=(dpkg-dev lintian) ;;
    install-check) packages+=(debootstrap) ;;
    windows) packages+=(build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev
                        g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth xdotool imagemagick nsis
                        zip icoutils fonts-liberation2 poppler-utils) ;;
    *) echo "deps.sh: unknown group '$group'" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
