#!/usr/bin/env bash
# Renders the image setting dialog with its moving preview and the document
# setting dialog of a spreadsheet under Xvfb into PNG files, to be looked at:
# look-at-setting-dialogs.sh [output folder] (default: build/look/setting-dialogs).
exec "$(dirname "$0")/../support/look/run-look.sh" setting_dialogs_look setting-dialogs "$@"
