#!/bin/sh
# Redraws the committed PNG icons and the Windows .ico from the SVG drawings,
# to be run by hand after changing a drawing. Needs rsvg-convert (Debian's
# librsvg2-bin) and ImageMagick; the build only installs the files written here.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The smallest size has a drawing of its own, laid on whole pixels.
rsvg-convert -w 16 -h 16 quenmar-16.svg -o quenmar-16.png
for size in 32 48; do
    rsvg-convert -w $size -h $size quenmar.svg -o quenmar-$size.png
done
rsvg-convert -w 256 -h 256 quenmar.svg -o "$tmp/quenmar-256.png"
convert quenmar-16.png quenmar-32.png quenmar-48.png "$tmp/quenmar-256.png" ../windows/quenmar.ico
