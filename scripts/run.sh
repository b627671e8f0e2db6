#!/usr/bin/env bash
# Starts the program from a build tree. Until the desktop program exists this
# prints the example setup's result table.
set -euo pipefail
build=${1:-build}
exec "$build/bin/zelmora-calc" examples/five-speakers-feet.json
