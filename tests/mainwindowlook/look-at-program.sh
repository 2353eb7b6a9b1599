#!/usr/bin/env bash
# Starts the built program as scripts/run does without a display, with fresh
# per-user folders, and saves the Xvfb screen after a few seconds as a PNG to be
# looked at: look-at-program.sh [output folder] (default: build/look/program).
# LOOK_DELAY sets the seconds to wait (default 3).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LUMO_BUILD_DIR:-$root/build}
out=${1:-$build/look/program}
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data TMPDIR=$home
export LOOK_OUT=$out/screen.png LOOK_DELAY=${LOOK_DELAY:-3}
cd "$build/bin"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  ./Lumaris & program=$!
  sleep "$LOOK_DELAY"
  xwd -root -silent | convert xwd:- png:"$LOOK_OUT"
  kill "$program"'
echo "wrote $LOOK_OUT"
