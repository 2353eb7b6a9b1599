#!/usr/bin/env bash
# Renders the area attribute panel with the dark style under Xvfb into PNG files,
# to be looked at: look-at-it.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" area_panels_look areapanels "$@"
