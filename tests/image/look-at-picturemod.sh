#!/usr/bin/env bash
# Shows a still picture and a GIF of Picturemod and a PDF of Docmod on a render window on Xvfb and
# writes two captures to PNG files, the second once the document page, the GIF and the text have moved:
# look-at-picturemod.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" --screen 1280x720 picturemod_look picturemod "$@"
