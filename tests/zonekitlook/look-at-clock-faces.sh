#!/usr/bin/env bash
# Paints a digital clock (one line, five lines) and an analog clock at 03:30:00
# into PNG files, to be looked at: look-at-clock-faces.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" clockfaces_look clockfaces "$@"
