#!/usr/bin/env bash
# Renders a StyleWindow, an HMessageBox and an HMenu with the dark style under Xvfb
# into PNG files, to be looked at: look-at-it.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" frameless_look frameless "$@"
