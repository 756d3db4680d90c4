# shellcheck shell=bash
# What is free of Qt, under ThreadSanitizer.
export TSAN_OPTIONS="halt_on_error=1 suppressions='$PWD/scripts/tsan_suppressions.txt'"
build_preset tsan
run_tests tsan "$@"
