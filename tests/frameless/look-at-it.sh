#!/usr/bin/env bash
# Renders a StyleWindow, an HMessageBox and an HMenu with the dark style under Xvfb
# into PNG files, to be looked at: look-at-it.sh [output folder].
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LUMO_BUILD_DIR:-$root/build}
out=${1:-$build/look/frameless}
mkdir -p "$out"
LUMO_APP_DIR=$build/bin xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/frameless_look" "$out"
