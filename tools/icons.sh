#!/usr/bin/env bash
# Renders the program's icon, resources/icons/app.svg, into the PNG sizes committed beside it:
# the window icon and the icon theme's fixed sizes. Run it after changing the SVG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" icons
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" "$root/resources/icons/app.svg" \
        --output "$root/resources/icons/app-$size.png"
done
