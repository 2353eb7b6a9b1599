#!/usr/bin/env bash
# Renders the menu bar with its File menu and its Resources and Add Tool menus open,
# in English and in Chinese, under Xvfb into PNG files: look-at-menu-bar.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" menu_bar_look menubar "$@"
