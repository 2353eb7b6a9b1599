#!/usr/bin/env bash
# Shows the playout window with two picture areas, its tool bar and the volume popup,
# then its canvas menu, on Xvfb and writes both to PNG files:
# look-at-playout-window.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" --screen 1280x800 stagecore_window_look playout-window "$@"
