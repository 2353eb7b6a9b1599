#!/usr/bin/env bash
# Shows a website area of Pagemod drawing the fake browser host's page on a
# render window on Xvfb, and the card and tree row of two website resources,
# and writes both to PNG files: look-at-pagemod.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" --screen 1280x720 pagemod_look pagemod "$@"
