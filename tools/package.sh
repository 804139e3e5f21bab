#!/usr/bin/env bash
# Builds the Debian package: installs what it needs, builds the program alone in build-package/
# (or $PACKAGE_BUILD_DIR) with the flags Debian builds its own packages with, writes
# court-samples_<version>_<architecture>.deb there and runs lintian on it (errors fail the run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PACKAGE_BUILD_DIR:-$root/build-package}
"$root/tools/deps.sh" build package

cd "$root"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
# The build type None leaves the optimisation to those flags.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
    -DCOURT_WERROR=ON ${COURT_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --parallel
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/*.deb)
dpkg-deb --field "$deb"
lintian --info --display-info --pedantic "$deb"
echo "package: $deb ($(du -k "$deb" | cut -f1) KB)"
