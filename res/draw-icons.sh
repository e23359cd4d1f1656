#!/usr/bin/env bash
# Draws velmora's icons with ImageMagick and librsvg (rsvg-convert). The SVG and the PNGs
# are committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")"

# The scalable icon: the 32-pixel full Moon below, drawn on the same 32-unit grid (a pixel
# centre at n + 0.5), with smooth edges in place of its 16 colours. Software centres want
# 64 and 128 pixels at least, which are drawn from it with librsvg.
cat >velmora.svg <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 32 32">
  <title>velmora</title>
  <circle cx="16" cy="16" r="14.5" fill="#c8c8c8"/>
  <circle cx="15" cy="15" r="12.5" fill="#ececec"/>
  <circle cx="13.5" cy="13.5" r="8" fill="#ffffff"/>
  <circle cx="11.5" cy="10.5" r="2.5" fill="#808080"/>
  <circle cx="19.5" cy="14.5" r="2" fill="#909090"/>
  <circle cx="14.5" cy="20.5" r="1.5" fill="#7a7a7a"/>
  <circle cx="21.5" cy="21.5" r="1.2" fill="#a0a0a0"/>
  <circle cx="8.5" cy="17.5" r="1" fill="#8c8c8c"/>
  <g fill="#666666">
    <circle cx="17.5" cy="8.5" r="0.5"/>
    <circle cx="23.5" cy="11.5" r="0.5"/>
    <circle cx="10.5" cy="23.5" r="0.5"/>
  </g>
</svg>
SVG
for side in 64 128; do
    rsvg-convert -w "$side" -h "$side" velmora.svg | convert png:- -strip PNG32:"velmora-$side.png"
done

# 32 x 32: a full Moon, white shading to light grey, with dark specks (maria and
# craters), transparent around the disc.
convert -size 32x32 xc:none \
    -fill '#c8c8c8' -draw 'circle 15.5,15.5 15.5,1' \
    -fill '#ececec' -draw 'circle 14.5,14.5 14.5,2' \
    -fill white -draw 'circle 13,13 13,5' \
    -fill '#808080' -draw 'circle 11,10 11,7.5' \
    -fill '#909090' -draw 'circle 19,14 19,12' \
    -fill '#7a7a7a' -draw 'circle 14,20 14,18.5' \
    -fill '#a0a0a0' -draw 'circle 21,21 21,19.8' \
    -fill '#8c8c8c' -draw 'circle 8,17 8,16' \
    -fill '#666666' -draw 'point 17,8' -draw 'point 23,11' -draw 'point 10,23' \
    +dither -colors 16 PNG32:velmora-32.png

# 16 x 16: the application picture, a window with a blue title bar and a crescent.
convert -size 16x16 xc:none \
    -fill '#f0f0f0' -stroke '#404040' -draw 'rectangle 0,1 15,14' \
    -fill '#2050a0' -stroke none -draw 'rectangle 1,2 14,4' \
    -fill '#f0d860' -draw 'circle 7.5,9 7.5,5.5' \
    -fill '#f0f0f0' -draw 'circle 9.5,8 9.5,5' \
    +dither -colors 16 PNG32:velmora-16.png

# The Windows icon group: both pictures in one .ico, which velmora.exe carries.
convert velmora-32.png velmora-16.png windows/velmora.ico
