#!/usr/bin/env bash
# Remakes the README's picture: the driver walks through the app, and FFmpeg sets the shots side by side.
# usage: scripts/screenshots.sh BUILD_FOLDER OUTPUT.jpg
set -euo pipefail

build=$(realpath "$1")
output=$(realpath "$2")
covers=$build/share/velmix/catalogue/covers

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$home"
mkdir -p .config/velmix
printf '[ads]\nenabled = false\n' >.config/velmix/settings.toml

# The clip is a slow pan over one of the catalogue's own paintings.
ffmpeg -v error -loop 1 -r 30 -t 8 -i "$covers/Summer-cover.jpg" \
  -vf 'scale=1440:1080,crop=1000:1080:400+t*4:0,format=yuv420p' -preset ultrafast clip.mp4

env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$home" \
  "$build/velmix-drive" --size 390x780 --scale 2 >/dev/null <<EOF
wait Categories/3
sleep 2
shot 1.png

tap Categories/4
tap Templates/2
sleep 1
shot 2.png
tap Back

tap Categories/3
pick clip.mp4
tap PickVideo
tap Looks/1
tap Tools/Text
tap AddText
type Last light
tap Fonts/8
set TextSize 150
drag Titles/1 -50 -165
tap TextTabs/Colour
set Position 3
sleep 1
shot 3.png

tap Export
wait Result
sleep 1
shot 5.png
tap Done

tap Categories/1
tap Back
pick $covers/Cinematic-cover.jpg
tap ComparePhoto
tap Looks/1
tap Looks/1
wait Strength
sleep 1
shot 4.png
EOF

ffmpeg -v error -y -i %d.png -frames:v 1 -q:v 4 \
  -vf 'format=rgb24,tile=5x1:margin=40:padding=40:color=0x33383a,scale=2000:-2:flags=lanczos,format=yuvj444p' "$output"
