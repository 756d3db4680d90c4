# shellcheck shell=bash
# Every test, on the optimised build.
build_preset release
run_tests release "$@"
