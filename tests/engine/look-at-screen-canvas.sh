#!/usr/bin/env bash
# Shows the screen manager's preview canvas under Xvfb and keeps it as a PNG file,
# to be looked at: look-at-screen-canvas.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" screen_canvas_look screen-canvas "$@"
