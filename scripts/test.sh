#!/usr/bin/env bash
# Builds the developer preset and runs its tests. With --all (what CI runs), also the address-
# and undefined-behaviour-sanitizer build (clang) on every test that needs no browser view (the
# browser engine trips the sanitizers in its own code), which includes a minute of each libFuzzer
# target, then the package test.
set -euo pipefail
cd "$(dirname "$0")/.."
all=false
case "${1:-}" in
'') ;;
--all) all=true ;;
-h | --help)
    echo "Usage: $0 [--all]"
    echo "Builds the dev preset and runs ctest; --all adds the sanitizer build and the package test."
    exit 0
    ;;
*)
    echo "$0: unknown option '$1' (try --help)" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh
scripts/build.sh dev
export QTWEBENGINE_DISABLE_SANDBOX=1
# Window tests run in a virtual display; the browser-view test needs a real one.
xvfb-run -a -s '-screen 0 1280x1024x24' ctest --preset dev

$all || exit 0

scripts/build.sh asan
(
# Qt keeps allocations until exit that are no leaks of ours; every other finding fails the test.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
ctest --preset asan
)

scripts/package-test.sh
