#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the installed tree as
# a user's desktop would meet it: exactly the files an install should hold,
# a desktop entry and metainfo that pass their validators, a MIME type that
# makes a saved setup a Zelmora setup on the desktop and opens it in
# zelmora through the desktop entry, manual pages that
# render without warnings, a zelmora-calc that answers as the built one, and a
# zelmora that finds its help file, link library and help viewer library
# from the installed layout, starts on a display and ends through its Exit
# button.
#
# Environment (set by the test's CMake rule): CMAKE_COMMAND BUILD_DIR
# SOURCE_DIR PREFIX BINDIR LIBDIR DATADIR DATAROOTDIR MANDIR APP_ID
# VERSION_TEXT BUILT_CALC PROBE
set -euo pipefail
source "$(dirname "$0")/installed-files.sh"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
destdir="$work/destdir"
root="$destdir$PREFIX"
program_folder="$root/$BINDIR"

DESTDIR="$destdir" "$CMAKE_COMMAND" --install "$BUILD_DIR" >"$work/install.log" ||
    { cat "$work/install.log" >&2; exit 1; }

# --- what the install holds --------------------------------------------------
(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$work/found"
expected_installed_files "" >"$work/expected"
if ! diff -u "$work/expected" "$work/found" >"$work/files.diff"; then
    fail "the installed files differ from the expected ones (- missing, + unexpected):"
    cat "$work/files.diff" >&2
fi

# --- desktop entry and metainfo -----------------------------------------------
desktop="$root/$DATADIR/applications/$APP_ID.desktop"
metainfo="$root/$DATADIR/metainfo/$APP_ID.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
grep -qx "Icon=$APP_ID" "$desktop" || fail "the desktop entry does not name the icon $APP_ID"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $APP_ID.desktop"
newest_release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$newest_release" = "$VERSION_TEXT" ] ||
    fail "the metainfo's newest release is '$newest_release', the program is $VERSION_TEXT"

# --- saved setups on the desktop -----------------------------------------------
# The caches the package manager's triggers build from the installed files,
# read as a desktop does with nothing of the user's in the way. xdg-mime
# asks GLib's shared MIME database on a GNOME desktop; without a desktop it
# asks file(1), which knows no desktop types.
share="$root/$DATADIR"
mkdir -p "$work/desktop-home"
on_desktop=(env XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$work/desktop-home"
    XDG_CONFIG_HOME="$work/desktop-home" XDG_CONFIG_DIRS="$work/desktop-home")
"${on_desktop[@]}" XDG_DATA_DIRS="$share" update-mime-database "$share/mime" ||
    fail "update-mime-database refuses $share/mime"
update-desktop-database "$share/applications" || fail "update-desktop-database refuses $desktop"
"$root/$BINDIR/zelmora-calc" --save "$work/saved.json" "$SOURCE_DIR/examples/five-speakers-feet.json" \
    >/dev/null || fail "zelmora-calc cannot save a setup"
printf '{"format":"zelmora-setup","version":1,"speakers":1}\n' >"$work/compact.json"
printf '{\n  "format": "other",\n  "name": "zelmora-setup"\n}\n' >"$work/other.json"
while read -r name expected; do
    found=$("${on_desktop[@]}" XDG_DATA_DIRS="$share:/usr/share" xdg-mime query filetype \
        "$work/$name")
    [ "$found" = "$expected" ] || fail "xdg-mime gives $name the type '$found', not $expected"
done <<EOF
saved.json application/x-zelmora-setup
compact.json application/x-zelmora-setup
other.json application/json
EOF
icons=$("${on_desktop[@]}" XDG_DATA_DIRS="$share:/usr/share" gio info -a standard::icon \
    "$work/saved.json" | sed -n 's/^ *standard::icon: //p')
[[ ", $icons," == *", $APP_ID,"* ]] || fail "a saved setup's icons are '$icons', not $APP_ID"
handler=$("${on_desktop[@]}" XDG_DATA_DIRS="$share" xdg-mime query default \
    application/x-zelmora-setup)
[ "$handler" = "$APP_ID.desktop" ] ||
    fail "a saved setup opens with '$handler', not $APP_ID.desktop"

# --- manual pages ----------------------------------------------------------------
for page in zelmora zelmora-calc; do
    file="$root/$MANDIR/man1/$page.1.gz"
    [ -f "$file" ] || continue
    if ! MANWIDTH=80 man --warnings -l "$file" >"$work/$page.txt" 2>"$work/$page.warnings"; then
        fail "man cannot render $page(1)"
    fi
    if [ -s "$work/$page.warnings" ]; then
        fail "man warns about $page(1):"
        cat "$work/$page.warnings" >&2
    fi
    grep -q "^NAME" "$work/$page.txt" || fail "$page(1) has no NAME section"
done

# --- zelmora-calc answers as the built one ----------------------------------------
calc="$program_folder/zelmora-calc"
for setup in "$SOURCE_DIR"/examples/*.json; do
    for mode in text --json; do
        args=("$setup")
        [ "$mode" = text ] || args=(--json "$setup")
        built_status=0
        installed_status=0
        "$BUILT_CALC" "${args[@]}" >"$work/built.out" 2>&1 || built_status=$?
        "$calc" "${args[@]}" >"$work/installed.out" 2>&1 || installed_status=$?
        if [ "$built_status" != "$installed_status" ] ||
            ! cmp -s "$work/built.out" "$work/installed.out"; then
            fail "zelmora-calc ${args[*]}: the installed one answers differently" \
                "(exit $installed_status, built $built_status)"
        fi
    done
done

# --- zelmora finds its files from the installed layout ----------------------------
# Both programs keep to the test's own folders for what they would write.
export XDG_CONFIG_HOME="$work/config"
export ZELMORA_REGISTRY="$work/config/registry.reg"
export ZELMORA_CONTROL_REGISTRY="$work/config/controls"
mkdir -p "$ZELMORA_CONTROL_REGISTRY"

version=$("$program_folder/zelmora" --version) || fail "zelmora --version fails"
[ "$version" = "zelmora $VERSION_TEXT" ] || fail "zelmora --version says '$version'"

# The probe looks exactly where a program in its folder looks.
cp "$PROBE" "$program_folder/"
QT_QPA_PLATFORM=offscreen "$program_folder/$(basename "$PROBE")" >"$work/probe.out" \
    2>"$work/probe.err" || fail "the layout probe fails: $(cat "$work/probe.err")"
printf 'help file: %s\nlink line: control\nhelp viewer: library\n' \
    "$root/$DATADIR/zelmora/ZelmoraHelp.chm" >"$work/probe.expected"
if ! diff -u "$work/probe.expected" "$work/probe.out" >&2; then
    fail "the installed layout is not found from the program's folder"
fi
rm "$program_folder/$(basename "$PROBE")"

# The real program on a virtual display: its window comes up, then the Exit
# button's access key ends it the way a user does.
status=0
xvfb-run -a -s "-screen 0 1280x900x24" bash "$(dirname "$0")/start-and-exit.sh" \
    "$program_folder/zelmora" "$work/zelmora.err" || status=$?
if [ "$status" != 0 ]; then
    fail "the installed zelmora ended with status $status; its standard error:"
    cat "$work/zelmora.err" >&2
elif grep "plain text" "$work/zelmora.err" >&2; then
    fail "the installed zelmora did not load its link library"
fi

# A saved setup opened from a file manager: the desktop entry's command line
# with %f standing for the file. The setup the window held when it ended is
# the one opened, and the file is the newest recent setup.
read -ra command <<<"$(sed -n 's/^Exec=//p' "$desktop")"
for i in "${!command[@]}"; do
    [ "${command[$i]}" != %f ] || command[i]="$work/saved.json"
done
status=0
PATH="$program_folder:$PATH" xvfb-run -a -s "-screen 0 1280x900x24" \
    bash "$(dirname "$0")/start-and-exit.sh" "${command[0]}" "$work/opened.err" \
    "$work/opened-home" "${command[@]:1}" || status=$?
if [ "$status" != 0 ]; then
    fail "zelmora run as the desktop entry says ended with status $status; its standard error:"
    cat "$work/opened.err" >&2
elif ! cmp -s "$work/saved.json" "$work/opened-home/data/zelmora/last-session.json"; then
    fail "zelmora run as the desktop entry says (${command[*]}) did not open the setup"
elif ! grep -q "$work/saved.json" -r "$work/opened-home/config"; then
    fail "the setup opened from the desktop entry is not a recent setup"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) of the installed tree failed" >&2
    exit 1
fi
echo "the installed tree under $PREFIX passes every check"
