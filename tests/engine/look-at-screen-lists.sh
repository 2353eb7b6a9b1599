#!/usr/bin/env bash
# Renders the screen manager's port and area lists, its split preset strip and its
# add-port and create-screen dialogs under Xvfb into PNG files, to be looked at:
# look-at-screen-lists.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" screen_lists_look screen-lists "$@"
