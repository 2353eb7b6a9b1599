#!/usr/bin/env bash
# Renders the edit page with its playout window and three play-state rows under
# Xvfb into PNG files, to be looked at: look-at-play-state.sh [output folder]
# (default: build/look/playstate).
exec "$(dirname "$0")/../support/look/run-look.sh" play_state_look playstate "$@"
