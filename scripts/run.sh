#!/usr/bin/env bash
# Starts the desktop program from a build tree. Without a display it says so
# and shows the two ways to run it here instead.
set -euo pipefail
build=${1:-build}
program="$build/bin/zelmora"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display (DISPLAY and WAYLAND_DISPLAY are unset); try 'xvfb-run -a make run', or 'build/bin/zelmora-calc examples/five-speakers-feet.json' for the result table alone." >&2
    exit 1
fi
if [ ! -x "$program" ]; then
    echo "run: $program is missing; build it with 'make build' first." >&2
    exit 1
fi
exec "$program"
