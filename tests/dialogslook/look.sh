#!/usr/bin/env bash
# Renders the three name dialogs, each with a warning, and the plan log viewer with a
# filled day table under Xvfb into PNG files, to be looked at: look.sh [output folder]
# (default: build/look/dialogs).
exec "$(dirname "$0")/../support/look/run-look.sh" dialogs_look dialogs "$@"
