#!/usr/bin/env bash
# Shows the browser widget with a fixture page under Xvfb and writes PNG files, to be
# looked at: look.sh [output folder] (default: build/look/browser).
exec "$(dirname "$0")/../support/look/run-look.sh" browser_look browser "$@"
