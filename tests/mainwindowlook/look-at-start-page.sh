#!/usr/bin/env bash
# Renders the start page with three recent projects under Xvfb into PNG files, to
# be looked at: look-at-start-page.sh [output folder] (default: build/look/startpage).
exec "$(dirname "$0")/../support/look/run-look.sh" start_page_look startpage "$@"
