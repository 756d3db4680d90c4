# shellcheck shell=bash
# A short run of each fuzz target. An input that breaks one is kept in build/fuzz/tests/fuzz/. For a long run:
#     build/fuzz/cube_fuzz build/fuzz/corpus/cube
export UBSAN_OPTIONS=print_stacktrace=1
build_preset fuzz
run_tests fuzz "$@"
