#!/usr/bin/env bash
# Usage: start-and-exit.sh PROGRAM STDERR-FILE [HOME [ARGUMENT...]]
#   (on an X display)
# Starts zelmora with the ARGUMENTs, waits for its main window, presses the
# Exit button's access key as a user would, and ends with the program's own
# exit status (90: the window never came up, 91: the program did not end
# after Exit). With HOME, the run's data and settings go to HOME/data and
# HOME/config and are kept there for the caller to read.
#
# Under AddressSanitizer, strict string checks are off for this run: the X
# keyboard library's strndup of a buffer without a terminating zero is
# reported by them, in the toolkit's start-up, before any of our code runs.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
# Exit keeps the last session and the recent files: in folders of this run,
# never in the user's own.
program=$1 errors=$2
if [ $# -ge 3 ]; then
    home=$3
    shift 3
else
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    shift 2
fi
export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
"$program" "$@" 2>"$errors" &
pid=$!
if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zelmora'); then
    kill "$pid"
    echo "the main window did not appear" >>"$errors"
    exit 90
fi
xdotool windowfocus --sync "${window%%$'\n'*}" key alt+e
if ! timeout 30 tail --pid="$pid" -f /dev/null; then
    kill "$pid"
    exit 91
fi
wait "$pid"
