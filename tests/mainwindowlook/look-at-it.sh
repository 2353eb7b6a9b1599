#!/usr/bin/env bash
# Renders the main window in its frame under Xvfb into PNG files, to be looked at:
# look-at-it.sh [output folder] (default: build/look/mainwindow).
exec "$(dirname "$0")/../support/look/run-look.sh" main_window_look mainwindow "$@"
