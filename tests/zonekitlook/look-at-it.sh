#!/usr/bin/env bash
# Renders the resource tree (folders, image and video rows) and the resource table
# with the dark style under Xvfb into PNG files, to be looked at: look-at-it.sh [output folder].
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LUMO_BUILD_DIR:-$root/build}
out=${1:-$build/look/zonekit}
mkdir -p "$out"
LUMO_APP_DIR=$build/bin xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/zonekit_look" "$out"
