# shellcheck shell=bash
# Every test, under AddressSanitizer and UndefinedBehaviorSanitizer.
export UBSAN_OPTIONS=print_stacktrace=1
build_preset asan
run_tests asan "$@"
