#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the developer build, then the
# address- and undefined-behaviour-sanitizer build (clang) on every test that needs no browser
# view (the browser engine trips the sanitizers in its own code).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh dev
export QTWEBENGINE_DISABLE_SANDBOX=1
# Window tests run in a virtual display; the browser-view test needs a real one.
xvfb-run -a -s '-screen 0 1280x1024x24' ctest --preset dev

scripts/build.sh asan
(
# Qt keeps allocations until exit that are no leaks of ours; every other finding fails the test.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
ctest --preset asan
)

scripts/package-test.sh
