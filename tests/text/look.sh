#!/usr/bin/env bash
# Renders the text dialog with two styled lines and its moving preview under Xvfb
# into PNG files, to be looked at: look.sh [output folder] (default: build/look/text).
exec "$(dirname "$0")/../support/look/run-look.sh" text_look text "$@"
