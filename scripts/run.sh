#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quilvane.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
dir=${QUILVANE_BUILD_DIR:-build}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found: Quilvane is a desktop program and needs one." >&2
    echo "Built: $dir/src/app/quilvane" >&2
    echo "On a machine without a screen, start it in a virtual display:" >&2
    echo "    xvfb-run -a -s '-screen 0 1280x1024x24' $dir/src/app/quilvane" >&2
    exit 1
fi
exec "$dir/src/app/quilvane"
