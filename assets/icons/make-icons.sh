#!/usr/bin/env bash
# Draws the program's icon at every size the desktop asks for (and as kinelo.ico for Windows), with ImageMagick alone: a red
# rounded square with film perforations along its edges, a white disc and a play mark. Drawn once
# large and scaled down, so running it again gives the same files.
set -euo pipefail
cd "$(dirname "$0")"
magick=$(command -v magick || command -v convert)

perforations=""
for x in 160 336 592 768; do
  for y in 88 872; do
    perforations+="roundrectangle $x,$y $((x + 96)),$((y + 64)) 16,16 "
  done
done

"$magick" -size 1024x1024 gradient:'#FF282A-#A3171B' \
  \( -size 1024x1024 xc:none -fill white -draw "roundrectangle 32,32 991,991 224,224" \) \
  -compose DstIn -composite -compose Over \
  -fill 'rgba(255,255,255,0.85)' -draw "$perforations" \
  -fill white -draw "circle 512,512 512,216" \
  -fill '#D42024' -stroke '#D42024' -strokewidth 40 -draw "stroke-linejoin round polygon 432,360 680,512 432,664" \
  kinelo-1024.png

for size in 16 24 32 48 64 128 256 512; do
  "$magick" kinelo-1024.png -filter Lanczos -resize "${size}x${size}" -depth 8 -strip "kinelo-$size.png"
done
# The Windows icon of the program and its installer.
"$magick" kinelo-16.png kinelo-32.png kinelo-48.png kinelo-256.png kinelo.ico
rm kinelo-1024.png
