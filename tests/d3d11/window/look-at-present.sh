#!/usr/bin/env bash
# Runs the window present test on a real X server and keeps what the window showed.
# Usage: tests/d3d11/window/look-at-present.sh [build dir] [png]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$root/build}
png=${2:-/tmp/lumo-present.png}
LUMO_PRESENT_PNG=$png QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/tests/d3d11_window_tests"
echo "window content: $png"
