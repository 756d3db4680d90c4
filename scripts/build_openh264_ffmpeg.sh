#!/usr/bin/env bash
# Builds Debian's FFmpeg source package with the OpenH264 encoder, once, and prints the folder that holds the
# programs. The app runs them when VELMIX_FFMPEG_DIR names that folder:
#
#     VELMIX_FFMPEG_DIR=$(scripts/build_openh264_ffmpeg.sh) ./dev run
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# shellcheck source=scripts/shared.sh
source scripts/shared.sh

cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmix-dev
programs=$cache/ffmpeg-openh264

has_encoder() {
  [[ -x $1/ffmpeg && -x $1/ffprobe && $("$1/ffmpeg" -hide_banner -encoders) == *' libopenh264 '* ]]
}

# Unpacks the package into the working directory, through a deb-src copy of the machine's Debian sources.
# The machine's own settings and lists stay as they are.
fetch_source() {
  mkdir -p apt/sources apt/lists/partial apt/cache
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources}; do
    grep -qs ' bookworm' "$file" || continue
    sed -E 's/^deb /deb-src /; s/^Types:.*/Types: deb-src/' "$file" >"apt/sources/$(basename "$file")"
  done
  local apt=(apt-get -qq -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$PWD/apt/sources"
    -o "Dir::State::Lists=$PWD/apt/lists" -o "Dir::Cache=$PWD/apt/cache" -o "APT::Sandbox::User=$(id -un)")
  "${apt[@]}" update
  "${apt[@]}" source ffmpeg
}

build() {
  install_packages openh264
  echo "dev: building FFmpeg with OpenH264, which takes a few minutes"
  mkdir -p "$cache"
  work=$(mktemp -d "$cache/build.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  cd "$work"
  fetch_source
  cd ffmpeg-*/
  ./configure --enable-libopenh264 --disable-autodetect --enable-zlib --disable-doc --disable-debug \
    --disable-ffplay >../build.log || fail "FFmpeg could not be configured: $(tail -n 20 ../build.log)"
  make -j "$jobs" ffmpeg ffprobe >../build.log 2>&1 || fail "FFmpeg could not be built: $(tail -n 20 ../build.log)"

  mkdir ../programs
  mv ffmpeg ffprobe ../programs
  has_encoder ../programs || fail "the FFmpeg that was built has no libopenh264"
  rm -rf "$programs"
  mv ../programs "$programs"
}

has_encoder "$programs" || build >&2
echo "$programs"
