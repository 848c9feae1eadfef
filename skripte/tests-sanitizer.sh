#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer (the CMake switch
# HAUSHALT_SANITIZER) into its own folder, build-sanitizer/, and runs all tests there. Any
# finding (a bad memory access, a leak, undefined behaviour) fails its test.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
BUILD="${BUILD_DIR:-$WURZEL/build-sanitizer}"
pakete_einrichten
bauen -DHAUSHALT_SANITIZER=ON
# Leaks inside the system's libraries (font configuration, the X and D-Bus clients) are
# theirs, not ours; skripte/lsan-fremd.txt names them.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$WURZEL/skripte/lsan-fremd.txt:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${JOBS:-$(nproc)}"
