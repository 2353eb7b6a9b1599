#!/usr/bin/env bash
# Shows a render window with two turned picture areas on Xvfb and writes what the
# window and the whole screen show to PNG files: look-at-render-window.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" --screen 1280x720 render_window_look render-window "$@"
