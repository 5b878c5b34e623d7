#!/bin/bash
# Runs a program on Qt's Wayland platform under a headless weston of its own:
#   under-weston.sh PROGRAM [ARGUMENT]...
# Gives the program's exit status, or 77 where weston is not installed.
set -u
command -v weston >/dev/null || { echo "weston is not installed"; exit 77; }
runtime=$(mktemp -d)
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --socket=wayland-test \
    --width=1024 --height=768 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
    [[ -S $runtime/wayland-test ]] && break
    sleep 0.1
done
[[ -S $runtime/wayland-test ]] || { cat "$runtime/weston.log"; exit 1; }
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland "$@"
