#!/usr/bin/env bash
# Renders the program's pictures from their SVGs in resources/icons into the PNGs committed
# beside them: the program's icon at the window's and the icon theme's sizes, and a @2x picture
# (twice the size) of each tree, toolbar and field picture for screens scaled 1.5 or 2 times,
# which Qt picks by its name. Run it after changing an SVG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
icons=$root/resources/icons
"$root/tools/deps.sh" icons
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" "$icons/app.svg" --output "$icons/app-$size.png"
done
# The SVG's own size, doubled.
for svg in "$icons"/list1-*.svg "$icons"/list2-*.svg "$icons/calendar.svg"; do
    name=$(basename "$svg" .svg)
    [ "$name" = calendar ] && name=calendar-16
    size=$(sed -n 's/.*<svg[^>]* width="\([0-9]*\)".*/\1/p' "$svg" | head -n 1)
    rsvg-convert --width $((size * 2)) --height $((size * 2)) "$svg" --output "$icons/$name@2x.png"
done
