#!/usr/bin/env bash
# Renders the shell widgets under Xvfb into PNG files (default: build/look/shellwidgets).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/look/shellwidgets}
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1920x1080x24" "$root/build/tests/shell_widgets_look" "$out"
ls -1 "$out"
