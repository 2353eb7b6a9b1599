#!/usr/bin/env bash
# Shows two canvas areas on a second display output, through a turned screen and
# through two sub-screens, on Xvfb and writes what the output window shows to PNG
# files: look-at-deputy.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" --screen 1280x720 deputy_look deputy "$@"
