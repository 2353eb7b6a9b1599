#!/usr/bin/env bash
# Renders both pages of the system settings, the update dialog at its install
# offer and the about, feedback and reminder dialogs under Xvfb into PNG files,
# to be looked at: look.sh [output folder] (default: build/look/settings).
exec "$(dirname "$0")/../support/look/run-look.sh" settings_look settings "$@"
