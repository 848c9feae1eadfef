#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer (the CMake switch
# HAUSHALT_SANITIZER) into its own folder, build-sanitizer/, and runs all tests there. Any
# finding (a bad memory access, a leak, undefined behaviour) fails the run.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
BUILD="${BUILD_DIR:-$WURZEL/build-sanitizer}"
pakete_einrichten
bauen -DHAUSHALT_SANITIZER=ON
# The helper processes the tests start (the killed writers, the Jet reader) have their
# error output caught or thrown away by the test, and a helper that is meant to die hides
# a finding in its exit. So every process writes its memory and leak reports into a file
# of its own here, and the run fails when there is one. (GCC's UBSan ignores log_path and
# writes to the error output; in such a helper its halt makes the helper fail instead.)
BERICHTE="$BUILD/sanitizer-berichte"
rm -rf "$BERICHTE"
mkdir -p "$BERICHTE"
# Leaks inside the system's libraries (font configuration, the X and D-Bus clients) are
# theirs, not ours; skripte/lsan-fremd.txt names them.
# The reading child of old Jet files runs under a fixed limit of its address space: an
# allocation past it fails with a null pointer, as in the ordinary build, instead of ending
# the child with an out-of-memory report (which is no fault of the code).
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:allocator_may_return_null=1:log_path=$BERICHTE/asan"
export LSAN_OPTIONS="suppressions=$WURZEL/skripte/lsan-fremd.txt:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$BUILD"
ergebnis=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${JOBS:-$(nproc)}" || ergebnis=$?
# UBSan's reports in a test that passed (its own or a helper's passed on) are in the log.
if grep -q "runtime error:" Testing/Temporary/LastTest.log; then
  grep -B2 -A8 "runtime error:" Testing/Temporary/LastTest.log
  ergebnis=1
fi
if compgen -G "$BERICHTE/*" >/dev/null; then
  cat "$BERICHTE"/*
  echo "Befunde der Sanitizer: $BERICHTE" >&2
  ergebnis=1
fi
exit "$ergebnis"
