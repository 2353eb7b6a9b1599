#!/usr/bin/env bash
# Renders the shell widgets under Xvfb into PNG files, to be looked at: look.sh [output folder]
# (default: build/look/shellwidgets).
exec "$(dirname "$0")/../support/look/run-look.sh" shell_widgets_look shellwidgets "$@"
