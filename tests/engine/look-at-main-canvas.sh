#!/usr/bin/env bash
# Shows the main canvas with its origin lines, two picture areas (one selected) and
# a simulated area on Xvfb and writes the window and the canvas's screenshot to PNG
# files: look-at-main-canvas.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" --screen 1280x720 main_canvas_look main-canvas "$@"
