#!/usr/bin/env bash
# Renders two video areas (one playing, one paused) and a desktop area on a
# render window under Xvfb into a PNG file, to be looked at:
# look-areas.sh [output folder] (default: build/look/video_areas).
exec "$(dirname "$0")/../support/look/run-look.sh" video_areas_look video_areas "$@"
