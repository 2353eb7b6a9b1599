#!/usr/bin/env bash
# Shows a still picture and a GIF of Picturemod and a PDF of Docmod on a render window on Xvfb and
# writes two captures a second apart to PNG files: look-at-picturemod.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" --screen 1280x720 picturemod_look picturemod "$@"
