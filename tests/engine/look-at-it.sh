#!/usr/bin/env bash
# Renders a canvas scroll area with its zoom strip, the volume popup above its button
# and a message dialog under Xvfb into PNG files, to be looked at: look-at-it.sh [output folder].
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LUMO_BUILD_DIR:-$root/build}
out=${1:-$build/look/engine}
mkdir -p "$out"
LUMO_APP_DIR=$build/bin xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/engine_look" "$out"
