#!/usr/bin/env bash
# Renders the main window with the running-state monitor filling the status bar
# under Xvfb into PNG files, to be looked at: look-at-status-bar.sh [output folder]
# (default: build/look/statusbar).
exec "$(dirname "$0")/../support/look/run-look.sh" status_bar_look statusbar "$@"
