#!/usr/bin/env bash
# Renders the image, document and text kinds' resource cards and a resource tree with their
# rows under Xvfb into a PNG file, to be looked at:
# look-at-resource-views.sh [output folder] (default: build/look/resource-views).
exec "$(dirname "$0")/../support/look/run-look.sh" resource_views_look resource-views "$@"
