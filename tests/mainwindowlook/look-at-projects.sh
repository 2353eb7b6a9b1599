#!/usr/bin/env bash
# A new project saved, closed and opened again from the start page, rendered under
# Xvfb into PNG files: look-at-projects.sh [output folder] (default: build/look/projects).
exec "$(dirname "$0")/../support/look/run-look.sh" projects_look projects "$@"
