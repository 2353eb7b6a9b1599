#!/usr/bin/env bash
# Renders the resource tree (folders, image and video rows) and the resource table
# with the dark style under Xvfb into PNG files, to be looked at: look-at-it.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" zonekit_look zonekit "$@"
