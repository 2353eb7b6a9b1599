#!/usr/bin/env bash
# Shows the digital clock, analog clock and count edit dialogs with their previews
# under Xvfb and captures each to a PNG file, to be looked at:
# look-at-generated-dialogs.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" generated_dialogs_look generated_dialogs "$@"
