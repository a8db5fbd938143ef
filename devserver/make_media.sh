#!/bin/sh
# Generates the trailers and film files of the development service: ffmpeg test patterns with a
# tone, a few seconds each, and one three-minute film at a low frame rate for trying seeking,
# resuming and subtitle timing. Usage: make_media.sh OUTPUT_DIR
set -eu
out=$1
mkdir -p "$out"

# make NAME SOURCE SIZE SECONDS TONE_HZ [FRAME_RATE]
make() {
  ffmpeg -loglevel error -y \
    -f lavfi -i "$2=size=$3:rate=${6:-25}:duration=$4" \
    -f lavfi -i "sine=frequency=$5:sample_rate=44100:duration=$4" \
    -c:v libx264 -preset ultrafast -crf 32 -pix_fmt yuv420p \
    -c:a aac -b:a 64k -shortest "$out/$1.part.${1##*.}"
  mv "$out/$1.part.${1##*.}" "$out/$1"
}

make trailer-1.mp4 testsrc2 320x180 4 440
make trailer-2.mp4 smptebars 320x180 4 660
make trailer-3.mp4 rgbtestsrc 320x180 4 880
make part-480p.mp4 testsrc2 854x480 6 523
make part-720p.mp4 testsrc 1280x720 6 587
make part-1080p.mkv testsrc2 1920x1080 6 659
# testsrc draws the running time into the picture.
make film-full.mp4 testsrc 320x180 180 392 5
