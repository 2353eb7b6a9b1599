#!/usr/bin/env bash
# Runs the window present test on a fresh Xvfb screen and keeps what the window
# showed as window.png in the output folder (default build/look/present), like
# the other look scripts: look-at-present.sh [output folder].
# LUMO_BUILD_DIR names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${LUMO_BUILD_DIR:-$root/build}
out=${1:-$build/look/present}
mkdir -p "$out"
LUMO_PRESENT_PNG=$out/window.png QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/tests/d3d11_window_tests"
echo "window content: $out/window.png"
