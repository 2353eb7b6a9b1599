#!/usr/bin/env bash
# Renders the local resource tree and an entry's hover popup under Xvfb into PNG
# files, to be looked at: look-at-resource-tree.sh [output folder]
# (default: build/look/resourcetree).
exec "$(dirname "$0")/../support/look/run-look.sh" resource_tree_look resourcetree "$@"
