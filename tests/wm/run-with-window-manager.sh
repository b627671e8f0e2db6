#!/usr/bin/env bash
# Usage: run-with-window-manager.sh PROGRAM [ARGUMENTS...]
# Runs PROGRAM on an X server of its own (Xvfb, one screen of
# ZELMORA_TEST_SCREEN, 1280x1024x24 unless set, on a free display number) with the openbox window manager, and ends both when
# PROGRAM ends, also when it fails or this script is interrupted. The exit
# status is PROGRAM's; 90: the X server did not start, 91: the window manager
# did not start.
#
# Under AddressSanitizer, strict string checks are off for this run: the X
# keyboard library's strndup of a buffer without a terminating zero is
# reported by them, in the toolkit's start-up, before any of our code runs.
set -u

for tool in Xvfb openbox xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: scripts/setup.sh installs it" >&2
        exit 1
    fi
done
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi

work=$(mktemp -d)
xserver=
wm=
finish() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# Both tell that they are ready through a pipe: Xvfb writes its display
# number, openbox runs its start-up command once it manages the screen.
mkfifo "$work/display" "$work/wm-ready"
Xvfb -displayfd 3 -screen 0 "${ZELMORA_TEST_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xserver=$!
if ! read -r -t 60 display <"$work/display" || [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 90
fi
export DISPLAY=":$display"
# The program draws on this server, whatever platform the caller chose.
export QT_QPA_PLATFORM=xcb

# Its own configuration and cache folders, so a user's settings play no part.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
openbox --sm-disable --startup "sh -c 'echo up >$work/wm-ready'" 2>"$work/openbox.log" &
wm=$!
exec 4<>"$work/wm-ready"
if ! read -r -t 60 -u 4 ready; then
    echo "openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 91
fi

QT_QPA_PLATFORM=xcb "$@"
