#!/usr/bin/env bash
# The Windows release, made on Debian 12: bash tools/windows.sh [step...]
#
# Steps, in this order when none is named:
#   qt     Qt for Windows, cross-built with MinGW-w64 from Debian's own qt6-base source (the same
#          version as the host's Qt tools, which the cross build uses), once: it is kept in
#          $COURT_CACHE (default ~/.cache/court-samples) under a key made of its inputs.
#   build  the program and its tests for Windows in build-windows/ (or $BUILD_DIR); the document
#          generator runs through Wine at build time.
#   test   the whole test suite under Wine through ctest, in the build's Wine prefix.
#   dist   dist/: a portable zip and an NSIS installer.
#   check  the installer and the installed program under Wine, on Xvfb (screenshots in
#          build-windows/check/).
# Installs the Debian packages it needs (tools/deps.sh windows), with sudo when not root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${COURT_CACHE:-$HOME/.cache/court-samples}
build=${BUILD_DIR:-$root/build-windows}
dist=$root/dist
triplet=x86_64-w64-mingw32
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(qt build test dist check)

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

say() { printf '\n== %s\n' "$*"; }
elapsed() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

"$root/tools/deps.sh" windows

# --- Qt for Windows -------------------------------------------------------------------------

host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)   # e.g. 6.4.2+dfsg-10
qt_version=${host_qt%%+*}
qt_configure=(
    -release -shared -prefix "@PREFIX@"
    -xplatform win32-g++ -device-option CROSS_COMPILE=$triplet-
    -qt-host-path /usr
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-pkg-config -no-zstd
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
    -no-feature-sql -no-feature-network
    --
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=@PREFIX@/mingw-w64.cmake
    -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # Debian's tarball (+dfsg) leaves out the tablet header Qt's Windows plugin includes.
    -DFEATURE_tabletevent=OFF
)

# Debian's source package of the host's Qt, fetched once into the cache; prints its .dsc.
qt_source_package() {
    local dsc="$cache/src/qt6-base_${host_qt#*:}.dsc"
    if [ ! -f "$dsc" ]; then
        if ! apt-cache showsrc "qt6-base=$host_qt" 2>/dev/null | grep '^Package: qt6-base' >/dev/null; then
            echo "Adding Debian's bookworm main sources for apt-get source" >&2
            "${sudo[@]}" tee /etc/apt/sources.list.d/court-samples-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
            "${sudo[@]}" apt-get update -qq >&2
        fi
        mkdir -p "$cache/src"
        (cd "$cache/src" && apt-get source --download-only -qq "qt6-base=$host_qt" 2>&1 |
            grep -v 'unsandboxed' >&2 || true)
        [ -f "$dsc" ] || { echo "windows.sh: no $dsc" >&2; exit 1; }
    fi
    echo "$dsc"
}

qt_dsc=$(qt_source_package)
# What the build depends on: the source (its .dsc lists the tarballs' checksums), the compiler,
# the toolchain file, the host tools and the options. Any change gives a new key.
qt_key=$({
    cat "$qt_dsc" "$root/packaging/windows/mingw-w64.cmake"
    dpkg-query -W g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev qt6-base-dev-tools
    printf '%s\n' "${qt_configure[@]}"
} | sha256sum | cut -c1-12)
qt_prefix="$cache/qt-$qt_version-mingw-$qt_key"

build_qt() {
    local work="$cache/work-$qt_key"
    rm -rf "$work"
    mkdir -p "$work" "$qt_prefix"
    cp "$root/packaging/windows/mingw-w64.cmake" "$qt_prefix/"
    (cd "$work" && dpkg-source --no-check -x "$qt_dsc" source >/dev/null)
    local args=("${qt_configure[@]//@PREFIX@/$qt_prefix}")
    mkdir "$work/build"
    (cd "$work/build" && nice ../source/configure "${args[@]}" >configure.log 2>&1) ||
        { tail -40 "$work/build/configure.log"; exit 1; }
    nice cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
        { tail -40 "$work/build.log"; exit 1; }
    cmake --install "$work/build" >/dev/null
    touch "$qt_prefix/.complete"
    rm -rf "$work"
}

step_qt() {
    mkdir -p "$cache"
    exec 9>"$cache/qt.lock"
    flock 9
    if [ -f "$qt_prefix/.complete" ]; then
        echo "Qt $qt_version for Windows: cached in $qt_prefix"
    else
        say "Qt $qt_version for Windows, cross-built once into $qt_prefix (5 minutes on 15 cores)"
        rm -rf "$qt_prefix"
        build_qt
    fi
    exec 9>&-
}

# Where the DLLs of Windows programs built here come from: Qt's, and MinGW's C++ and thread
# runtimes.
runtime_dirs=("$qt_prefix/bin" "$(dirname "$($triplet-g++-posix -print-libgcc-file-name)")"
              "/usr/$triplet/lib")

# --- Wine ------------------------------------------------------------------------------------

# One Wine prefix for the build and the test run, made once: the document generator runs through
# Wine at build time, and several first runs each setting up a new prefix at once fail. Every
# Windows program started from here finds the Qt and MinGW runtime DLLs through WINEPATH.
wine_setup() {
    export WINEPREFIX="$build/wine" WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="   # no .NET or HTML engine to offer installing
    WINEPATH=$(printf 'Z:%s;' "${runtime_dirs[@]}" | tr / '\\')
    export WINEPATH
    if [ ! -f "$WINEPREFIX/.court-ready" ]; then
        echo "Making the Wine prefix $WINEPREFIX"
        mkdir -p "$build"
        wineboot -i >/dev/null 2>&1
        wineserver -w
        # Times New Roman and Arial stand-ins, as a Windows machine has its own faces, so the
        # tests' offscreen platform (which reads C:\Windows\Fonts) lays out as on Linux.
        cp /usr/share/fonts/truetype/liberation2/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
        touch "$WINEPREFIX/.court-ready"
    fi
}

# --- The program for Windows ---------------------------------------------------------------

step_build() {
    [ -f "$qt_prefix/.complete" ] || { echo "windows.sh: no Qt for Windows yet (step qt)" >&2; exit 1; }
    wine_setup
    "$qt_prefix/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCOURT_WERROR=ON -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/wine >/dev/null
    nice cmake --build "$build" --parallel "$(nproc)"
}

# --- The tests under Wine --------------------------------------------------------------------

# The same suite as on Linux, through ctest; Wine as the emulator is in the build's CMake cache.
# Tests that use C:\MIRVAL_DOCS run one at a time (a resource lock), the others in parallel.
step_test() {
    wine_setup
    local status=0
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" || status=$?
    # ctest's summary counts test programs and says nothing of skipped cases.
    local log="$build/Testing/Temporary/LastTest.log"
    grep -h '^SKIP   :' "$log" || true
    grep -h '^Totals:' "$log" |
        awk '{ p += $2; f += $4; s += $6 } END { print "test cases: " p " passed, " f " failed, " s " skipped" }'
    return $status
}

# --- dist/ -----------------------------------------------------------------------------------

# The PE files' DLL imports that Qt's or MinGW's folders hold, copied beside them until none is
# missing; Windows' own DLLs are left to Windows.
deploy_dlls() {
    local stage=$1 added=1 pe dll found
    while [ $added -eq 1 ]; do
        added=0
        while read -r dll; do
            [ -e "$stage/$dll" ] && continue
            found=$(find "${runtime_dirs[@]}" -maxdepth 1 -iname "$dll" -print -quit)
            [ -n "$found" ] || continue
            cp "$found" "$stage/"
            added=1
        done < <(find "$stage" -iname '*.exe' -o -iname '*.dll' | while read -r pe; do
                     $triplet-objdump -p "$pe" | sed -n 's/^\s*DLL Name: //p'
                 done | sort -u)
    done
}

step_dist() {
    local version name stage
    version=$(sed -n 's/^project(court-samples VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
    name=court-samples-$version-windows-x64
    stage="$build/dist/$name"
    rm -rf "$build/dist" "$dist"
    mkdir -p "$stage/platforms" "$stage/styles" "$dist"
    cp "$build/court-samples.exe" "$stage/"
    cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
    cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
    deploy_dlls "$stage"
    find "$stage" -iname '*.exe' -o -iname '*.dll' | xargs $triplet-strip --strip-unneeded
    # Qt's folders are the program's own: no other Qt's plugins on the machine are picked up.
    printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\n' >"$stage/qt.conf"

    (cd "$build/dist" && zip -q -r -9 "$dist/$name.zip" "$name")

    # The installer's file lists, from the staged folder.
    local files="$build/dist/files.nsh" dir rel f
    {
        echo "!define SIZE_KB $(du -sk "$stage" | cut -f1)"
        echo '!macro InstallFiles'
        while read -r dir; do
            rel=${dir#.}
            echo "    SetOutPath \"\$INSTDIR${rel//\//\\}\""
            for f in "$stage$rel"/*; do
                [ -f "$f" ] && echo "    File \"$f\""
            done
        done < <(cd "$stage" && find . -type d | sort)
        echo '!macroend'
        echo '!macro UninstallFiles'
        while read -r f; do
            f=${f#./}
            echo "    Delete \"\$INSTDIR\\${f//\//\\}\""
        done < <(cd "$stage" && find . -type f | sort)
        while read -r dir; do
            dir=${dir#./}
            echo "    RMDir \"\$INSTDIR\\${dir//\//\\}\""
        done < <(cd "$stage" && find . -mindepth 1 -type d | sort -r)
        echo '!macroend'
    } >"$files"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$files" \
        -DICON="$build/ui/court-samples.ico" -DOUTFILE="$dist/$name-setup.exe" \
        "$root/packaging/windows/installer.nsi"
    ls -l "$dist"
}

# --- The installer, checked under Wine -------------------------------------------------------

# In a new Wine prefix, with no Qt or MinGW DLLs on its path, on an X server of its own: the
# installer installs silently for all users; the installed program starts, shows a document,
# sends it to a stand-in registered for .rtf (it records what the shell asked it to open), saves
# it as a PDF (read back with poppler's tools), opens the About box and exits with File > Exit;
# the uninstaller removes it all. Then the same install and uninstall for the current user only.
# Screenshots go to build-windows/check/.
step_check() {
    local version name setup shots="$build/check" window
    version=$(sed -n 's/^project(court-samples VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
    name=court-samples-$version-windows-x64
    setup="$dist/$name-setup.exe"
    [ -f "$setup" ] || { echo "windows.sh: no $setup yet (step dist)" >&2; exit 1; }
    local title="Образцы исковых заявлений"
    local caption="Талап арыз" # document 1, the first in the first category

    export WINEPREFIX="$build/wine-check" WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    unset WINEPATH
    local c="$WINEPREFIX/drive_c"
    rm -rf "$WINEPREFIX" "$shots"
    mkdir -p "$shots"

    fail() { echo "check: $*" >&2; import -window root "$shots/failed.png"; exit 1; }
    shot() { sleep 0.5; import -window root "$shots/$1.png"; echo "  screenshot $shots/$1.png"; }
    # Waits up to 20 s for a shell test to hold.
    until_true() { local i; for i in $(seq 100); do eval "$1" && return 0; sleep 0.2; done; return 1; }

    # An X server of its own, on the first free display, and everything ended when this ends.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$shots/display" 2>/dev/null &
    check_xvfb=$!
    trap 'wineserver -k 2>/dev/null || true; kill $check_xvfb 2>/dev/null || true' EXIT
    until_true '[ -s "$shots/display" ]' || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$shots/display")"
    program_window() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1; }
    # Opens the File menu and presses `keys` in it, until `done` holds (tried three times: a
    # click that only gives the window back its focus, after the stand-in ran, opens nothing).
    file_menu() {
        local keys=$1 done=$2 attempt i
        for attempt in 1 2 3; do
            xdotool mousemove --window "$(program_window)" 15 9 click 1
            sleep 0.7
            xdotool key $keys
            for i in $(seq 25); do eval "$done" && return 0; sleep 0.2; done
            xdotool key Escape
        done
        return 1
    }
    dialog_shown() { xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1; }

    wineboot -i >/dev/null 2>&1
    wineserver -w

    # The stand-in for the word processor: the tests' open-recorder, with the DLLs it needs.
    mkdir -p "$c/stand-in"
    cp "$build/handling/tests/open-recorder.exe" "$c/stand-in/"
    deploy_dlls "$c/stand-in"
    wine reg add 'HKCR\.rtf' /ve /d CourtSamplesCheck.rtf /f >/dev/null
    wine reg add 'HKCR\CourtSamplesCheck.rtf\shell\open\command' /ve /f \
        /d '"C:\stand-in\open-recorder.exe" "C:\stand-in\opened.txt" "%1"' >/dev/null

    local key='Software\Microsoft\Windows\CurrentVersion\Uninstall\court-samples'
    local installed="$c/Program Files/$title"
    echo "check: installing for all users (/S)"
    wine "$setup" /S
    wineserver -w
    [ -f "$installed/court-samples.exe" ] || fail "nothing installed in $installed"
    [ -f "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk" ] ||
        fail "no Start-menu entry"
    wine reg query "HKLM\\$key" /v UninstallString >/dev/null 2>&1 || fail "no uninstall entry"

    echo "check: the installed program"
    wine "C:\\Program Files\\$title\\court-samples.exe" >/dev/null 2>&1 &
    until_true '[ -n "$(program_window)" ]' || fail "the program's window did not show"
    window=$(program_window)
    shot 1-started
    # The first category, opened with the Right key, and its first document.
    xdotool mousemove --window "$window" 120 92 click 1
    sleep 0.5
    xdotool key Right
    sleep 0.3
    xdotool key Down
    until_true '[ -f "$c/MIRVAL_DOCS/r.rtf" ]' || fail "no working file C:\\MIRVAL_DOCS\\r.rtf"
    shot 2-document

    # Tools > Send to Word, the first toolbar button.
    xdotool mousemove --window "$window" 28 40 click 1
    until_true '[ -s "$c/stand-in/opened.txt" ]' || fail "the shell opened nothing"
    [ "$(cat "$c/stand-in/opened.txt")" = "C:\\MIRVAL_DOCS\\$caption.rtf" ] ||
        fail "the shell was asked to open '$(cat "$c/stand-in/opened.txt")'"
    [ "$(head -c 5 "$c/MIRVAL_DOCS/$caption.rtf")" = '{\rtf' ] || fail "no export $caption.rtf"
    echo "  sent: $(cat "$c/stand-in/opened.txt")"

    # File > Save as PDF... (the menu's first command) proposes "<caption>.pdf" in C:\MIRVAL_DOCS;
    # Enter takes it.
    file_menu "Down Return" 'dialog_shown "Save as PDF"' || fail "no Save as PDF dialog"
    shot 3-save-pdf
    xdotool key Return
    until_true '[ -s "$c/MIRVAL_DOCS/$caption.pdf" ]' || fail "no PDF $caption.pdf"
    sleep 1
    local text
    text=$(pdftotext -enc UTF-8 "$c/MIRVAL_DOCS/$caption.pdf" -)
    [[ $text == *"ТАЛАП"* && $text == *"Тұрғылықты жері"* ]] ||
        fail "the PDF's text lacks the document's Kazakh words"
    pdffonts "$c/MIRVAL_DOCS/$caption.pdf" | tail -n +3 | awk '$(NF-4) != "yes" { exit 1 }' ||
        fail "a font of the PDF is not embedded"
    echo "  PDF: $(pdfinfo "$c/MIRVAL_DOCS/$caption.pdf" | sed -n 's/^Pages: *//p') pages, fonts embedded, Kazakh text readable"

    # Help > About, the second toolbar button; Enter closes it.
    xdotool mousemove --window "$window" 75 40 click 1
    until_true 'dialog_shown About' || fail "no About box"
    shot 4-about
    xdotool key Return
    until_true '! dialog_shown About' || fail "the About box stayed"

    # Another document, then File > Exit (the menu's last command): the working file goes, the
    # exports stay.
    xdotool key Down
    until_true '[ -f "$c/MIRVAL_DOCS/r.rtf" ]' || fail "no working file for the second document"
    file_menu "Up Return" '[ -z "$(program_window)" ]' || fail "File > Exit left the window"
    wineserver -w
    [ ! -e "$c/MIRVAL_DOCS/r.rtf" ] || fail "File > Exit left the working file"
    [ -f "$c/MIRVAL_DOCS/$caption.rtf" ] || fail "File > Exit removed the export"

    echo "check: uninstalling"
    wine "C:\\Program Files\\$title\\uninstall.exe" /S
    wineserver -w
    until_true '[ ! -e "$installed" ]' || fail "the uninstaller left $installed"
    [ ! -e "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk" ] ||
        fail "the uninstaller left the Start-menu entry"
    ! wine reg query "HKLM\\$key" >/dev/null 2>&1 || fail "the uninstaller left its entry"
    [ -f "$c/MIRVAL_DOCS/$caption.rtf" ] || fail "the uninstaller removed the user's files"

    echo "check: installing for the current user (/S /CurrentUser)"
    wine "$setup" /S /CurrentUser
    wineserver -w
    local user_installed
    user_installed=$(find "$c/users" -path "*/AppData/Local/Programs/$title" -print -quit)
    [ -n "$user_installed" ] && [ -f "$user_installed/court-samples.exe" ] ||
        fail "nothing installed in the user's programs folder"
    [ -n "$(find "$c/users" -path "*/Start Menu/Programs/$title.lnk")" ] ||
        fail "no Start-menu entry for the user"
    wine reg query "HKCU\\$key" /v UninstallString >/dev/null 2>&1 ||
        fail "no uninstall entry for the user"
    wine "$(winepath -w "$user_installed/court-samples.exe")" >/dev/null 2>&1 &
    until_true '[ -n "$(program_window)" ]' || fail "the user's program did not start"
    shot 5-user-install
    file_menu "Up Return" '[ -z "$(program_window)" ]' || fail "File > Exit left the window"
    wineserver -w
    wine "$(winepath -w "$user_installed/uninstall.exe")" /S
    wineserver -w
    until_true '[ ! -e "$user_installed" ]' || fail "the uninstaller left $user_installed"
    ! wine reg query "HKCU\\$key" >/dev/null 2>&1 || fail "the uninstaller left its entry"
    echo "check: installed, started, used and uninstalled, for all users and for one"
    wineserver -k 2>/dev/null || true
    kill $check_xvfb
    trap - EXIT
}

for step in "${steps[@]}"; do
    start=$SECONDS
    case "$step" in
    qt) step_qt ;;
    build) step_build ;;
    test) step_test ;;
    dist) step_dist ;;
    check) step_check ;;
    *) echo "windows.sh: unknown step '$step'" >&2; exit 2 ;;
    esac
    echo "windows.sh: $step took $(elapsed $((SECONDS - start)))"
done
