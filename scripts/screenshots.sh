#!/usr/bin/env bash
# Takes the README's pictures of the real windows under a virtual X server:
# a five-speaker system after "&Calculate Peak SPL" (docs/main-window.png)
# and the advanced window with measurements (docs/advanced-window.png).
# Usage: scripts/screenshots.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
driver="$build/bin/zelmora-screenshots"
if [ ! -x "$driver" ]; then
    echo "screenshots: $driver is missing; build the project first (make build)." >&2
    exit 1
fi
mkdir -p docs
xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" "$driver" docs
