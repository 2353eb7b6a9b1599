#!/usr/bin/env bash
# Renders a canvas scroll area with its zoom strip, the volume popup above its button
# and a message dialog under Xvfb into PNG files, to be looked at: look-at-it.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" engine_look engine "$@"
