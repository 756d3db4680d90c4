# shellcheck shell=bash
# The tests that face FFmpeg, with the app running one that has the OpenH264 encoder. Their media are still
# made and judged by the system's FFmpeg.
VELMIX_FFMPEG_DIR=$(scripts/build_openh264_ffmpeg.sh)
export VELMIX_FFMPEG_DIR
build_preset release
run_tests release --label-regex '^(bridge|extensions|editor|journey)$' "$@"
