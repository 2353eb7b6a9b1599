#!/usr/bin/env bash
# Tries the local resource library as a new user would under Xvfb (a picture, a
# text, a duplicate, both dragged onto the canvas) and renders what it shows into
# PNG files, to be looked at: look-at-resource-adding.sh [output folder]
# (default: build/look/resourceadding).
exec "$(dirname "$0")/../support/look/run-look.sh" resource_adding_look resourceadding "$@"
