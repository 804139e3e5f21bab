#!/usr/bin/env bash
# Installs a build into a scratch folder and checks what a desktop reads there: the desktop
# entry and the AppStream metadata with the desktop's own validators (the metadata's launchable
# must name the installed entry), the executable and the icon the entry names.
# check-install.sh <cmake> <build folder> <scratch folder>
set -euo pipefail
cmake=$1 build=$2 dest=$3
rm -rf "$dest"
"$cmake" --install "$build" --prefix "$dest" >/dev/null

entries=("$dest"/share/applications/*.desktop)
if [ ${#entries[@]} -ne 1 ] || [ ! -f "${entries[0]}" ]; then
    echo "not one desktop entry: ${entries[*]}"
    exit 1
fi
entry=${entries[0]}
desktop-file-validate "$entry"
appstreamcli validate-tree --no-net "$dest"

exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
for file in "bin/$exec" "share/icons/hicolor/48x48/apps/$icon.png" \
    "share/icons/hicolor/scalable/apps/$icon.svg"; do
    [ -s "$dest/$file" ] || { echo "the entry's $file is not installed"; exit 1; }
done
[ -x "$dest/bin/$exec" ] || { echo "bin/$exec is not executable"; exit 1; }
echo "installed: $(basename "$entry"), bin/$exec, icon $icon"
