#!/bin/sh
# Renders the PNG sizes of the icon from quillet.svg (needs rsvg-convert,
# Debian's librsvg2-bin). Run from anywhere; the PNGs are committed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$here/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" -o "$here/${size}x${size}/quillet.png" "$here/quillet.svg"
done
