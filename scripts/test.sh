#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh dev
export QTWEBENGINE_DISABLE_SANDBOX=1
# Window tests run in a virtual display; the browser-view test needs a real one.
xvfb-run -a -s '-screen 0 1280x1024x24' ctest --preset dev
scripts/package-test.sh
