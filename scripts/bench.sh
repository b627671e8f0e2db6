#!/usr/bin/env bash
# Runs every benchmark program of a build tree.
set -euo pipefail
build=${1:-build}
status=0
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "${@:2}" || status=1
done
exit $status
