#!/usr/bin/env bash
# Shows a render window with two turned picture areas on Xvfb and writes what the
# window and the whole screen show to PNG files: look-at-render-window.sh [output folder].
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LUMO_BUILD_DIR:-$root/build}
out=${1:-$build/look/render-window}
mkdir -p "$out"
LUMO_APP_DIR=$build/bin QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/tests/render_window_look" "$out"
