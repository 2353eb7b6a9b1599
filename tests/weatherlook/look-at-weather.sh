#!/usr/bin/env bash
# Writes the weather pictures, from a weather service on loopback, to PNG files
# under Xvfb, to be looked at: look-at-weather.sh [output folder].
exec "$(dirname "$0")/../support/look/run-look.sh" weather_look weather "$@"
