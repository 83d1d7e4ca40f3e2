#!/usr/bin/env bash
# The same set-up as run.sh, then every test offscreen; non-zero on any failure.
# Stages: 1. the suite; 2. the suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
# 3. every fuzz target replays its seed corpus and then fuzzes for a short, bounded time;
# 4. the program and the suite cross-built for 64-bit Windows and run under Wine, offscreen.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
# The spreadsheet tests read exported files back with tools that share no code with the writers:
# a headless spreadsheet program and a workbook reader. A virtual X server and xprop show what
# a title bar holds.
corvalda_install clang-format libreoffice-calc-nogui python3-openpyxl xvfb x11-utils
tools/format.sh --check
corvalda_build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600 -j2

echo "== Sanitizers: AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer"
corvalda_build build-asan -DCORVALDA_SANITIZE=ON -DCORVALDA_BENCH=OFF
# Any report fails the stage: ASan and UBSan abort the process (no recovery is compiled in),
# LeakSanitizer makes the exit code non-zero. Only one-off caches of uninstrumented system
# libraries are suppressed, by library name, in tests/lsan.supp.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-asan --output-on-failure --timeout 1200 -j2
# A child process whose failure a test tolerates (a process killed on purpose, for instance)
# must still not hide a sanitizer report: read the whole log, not only the exit codes.
if grep -sE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" \
    build-asan/Testing/Temporary/LastTest.log; then
  echo "Sanitizer report found in the test log" >&2
  exit 1
fi

echo "== Fuzzing: corpus replay and a short run of every target"
corvalda_install clang libclang-rt-14-dev
tests/fuzz/run.sh build-fuzz 20

echo "== Windows: cross-built with MinGW-w64, the suite under Wine"
# Qt for MinGW is the prebuilt one of ../shared/windows where it is at hand; elsewhere
# tools/windows/qt.sh cross-builds it once from Debian's qt6-base source (about 15 minutes on
# 2 cores) and keeps it in build-windows/deps for the runs after.
windows_start=$(date +%s)
corvalda_install g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 unzip xz-utils
tools/windows/build.sh build-windows build
ctest --test-dir build-windows --output-on-failure --timeout 600 -j2
echo "Windows stage: $(($(date +%s) - windows_start)) s"
