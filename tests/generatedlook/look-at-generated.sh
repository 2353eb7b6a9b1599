#!/usr/bin/env bash
# Shows a digital clock, an analog clock and a count-down on a render window under
# Xvfb and captures it to PNG files, to be looked at: look-at-generated.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" generated_look generated "$@"
