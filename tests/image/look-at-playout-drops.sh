#!/usr/bin/env bash
# Drops a picture, a GIF and a text written in its dialog on a running playout window
# through its command entry, on Xvfb, and writes two captures a second apart to PNG
# files: look-at-playout-drops.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" --screen 1280x800 playout_drop_look playout-drops "$@"
