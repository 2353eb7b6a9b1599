#!/usr/bin/env bash
# Renders two video play-state rows (one playing with its thumbnail button
# hovered, one paused) under Xvfb into a PNG file, to be looked at:
# look-rows.sh [output folder] (default: build/look/video_rows).
exec "$(dirname "$0")/../support/look/run-look.sh" video_rows_look video_rows "$@"
