#!/bin/bash
# Start-up: time from start to the main window being shown (mapped, and painted for the first
# time), for quilvane against the smallest Qt Widgets program (and the smallest showing Chinese
# text), in one virtual display, taking turns; median of RUNS (default 9).
#
#   bench/run-startup-bench.sh [BUILD_DIR] [OTHER_QUILVANE...]
#
# BUILD_DIR is a build with -DQUILVANE_BUILD_BENCH=ON (default build-bench, the "bench" preset).
# Further programs (another build of quilvane, say) are measured in the same turns.
set -euo pipefail

build=${1:-build-bench}
shift || true
starter=$build/bench/bench_startup
minimal=$build/bench/bench_minimal_window
chinese=$build/bench/bench_minimal_chinese_window
quilvane=$build/src/app/quilvane
for f in "$starter" "$minimal" "$chinese" "$quilvane"; do
    [ -x "$f" ] || { echo "$f is missing: build the bench preset first" >&2; exit 2; }
done
runs=${RUNS:-9}
# Chromium's sandbox refuses root; quilvane sets this itself, set here so the others match.
export QTWEBENGINE_DISABLE_SANDBOX=1
unset QT_QPA_PLATFORM
exec xvfb-run -a -s '-screen 0 1280x1024x24' "$starter" --runs "$runs" "$minimal" "$quilvane" "$chinese" "$@"
