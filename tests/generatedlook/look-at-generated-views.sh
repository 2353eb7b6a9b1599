#!/usr/bin/env bash
# Shows the digital clock, analog clock, count and weather kinds' resource cards and tree
# rows under Xvfb and captures them to a PNG file, to be looked at:
# look-at-generated-views.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" generated_views_look generated_views "$@"
