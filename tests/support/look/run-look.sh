#!/usr/bin/env bash
# Runs a look program from build/tests on a fresh Xvfb screen; it writes its PNG files
# into the output folder (default build/look/<name>):
#   run-look.sh [--screen WIDTHxHEIGHT] <program> <name> [output folder]
# LUMO_BUILD_DIR names another build folder.
set -euo pipefail
screen=1920x1080
if [ "${1:-}" = --screen ]; then
  screen=$2
  shift 2
fi
program=$1
name=$2
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${LUMO_BUILD_DIR:-$root/build}
out=${3:-$build/look/$name}
if [ ! -x "$build/tests/$program" ]; then
  echo "$build/tests/$program not found: build first (scripts/build)" >&2
  exit 1
fi
mkdir -p "$out"
LUMO_APP_DIR=$build/bin QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${screen}x24" "$build/tests/$program" "$out"
