#!/usr/bin/env bash
# Renders the plan list (three plans, one checked, one with a long name, the add
# entry and fillers, then the first plan dropped on a blank cell) and the timed plan switch dialogs under Xvfb into PNG files,
# to be looked at: look.sh [output folder] (default: build/look/plans).
exec "$(dirname "$0")/../support/look/run-look.sh" plans_look plans "$@"
