#!/usr/bin/env bash
# Renders the decoder, network media, capture device and desktop capture dialogs
# and the media probe's notice under Xvfb into PNG files, to be looked at:
# look.sh [output folder] (default: build/look/video_dialogs).
exec "$(dirname "$0")/../support/look/run-look.sh" video_dialogs_look video_dialogs "$@"
