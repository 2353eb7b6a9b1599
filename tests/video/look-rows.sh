#!/usr/bin/env bash
# Renders two video play-state rows (one playing with its thumbnail button
# hovered, one paused) and the attribute panels of a file and a desktop area
# under Xvfb into PNG files, to be looked at:
# look-rows.sh [output folder] (default: build/look/video_rows).
exec "$(dirname "$0")/../support/look/run-look.sh" video_rows_look video_rows "$@"
