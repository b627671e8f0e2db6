#!/usr/bin/env bash
# Usage: start-and-exit.sh PROGRAM STDERR-FILE   (on an X display)
# Starts zelmora, waits for its main window, presses the Exit button's access
# key as a user would, and ends with the program's own exit status (90: the
# window never came up, 91: the program did not end after Exit).
"$1" 2>"$2" &
pid=$!
if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zelmora'); then
    kill "$pid"
    echo "the main window did not appear" >>"$2"
    exit 90
fi
xdotool windowfocus --sync "${window%%$'\n'*}" key alt+e
if ! timeout 30 tail --pid="$pid" -f /dev/null; then
    kill "$pid"
    exit 91
fi
wait "$pid"
