# shellcheck shell=bash
# What is free of Qt, under ThreadSanitizer.
export TSAN_OPTIONS=halt_on_error=1
build_preset tsan
run_tests tsan "$@"
