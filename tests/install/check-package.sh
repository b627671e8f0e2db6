#!/usr/bin/env bash
# Builds the Debian package as `make package` does, into a temporary folder,
# and checks it: its name and control fields, dependencies found by
# dpkg-shlibdeps, the files it holds, and no lintian errors.
#
# Environment (set by the test's CMake rule): CPACK_COMMAND BUILD_DIR
# SOURCE_DIR BINDIR LIBDIR DATADIR DATAROOTDIR MANDIR APP_ID
set -euo pipefail
source "$(dirname "$0")/installed-files.sh"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$CPACK_COMMAND" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }

# The changelog states the package's version; the file is named after it.
version=$(dpkg-parsechangelog -l "$SOURCE_DIR/dist/debian/changelog" -S Version)
deb="$work/zelmora_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); cpack made: $(cd "$work" && ls ./*.deb 2>/dev/null)" >&2
    exit 1
fi

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = zelmora ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the changelog says $version"
for name in Section Priority Maintainer Description Homepage; do
    [ -n "$(field "$name")" ] || fail "the control file has no $name"
done
# The long description as written, not escaped for some other format.
field Description | tail -n +2 | sed 's/^ //; s/^\.$//' >"$work/description"
if ! diff -u "$SOURCE_DIR/dist/debian/description" "$work/description" >&2; then
    fail "the package's long description is not the one in dist/debian/description"
fi
# Found by dpkg-shlibdeps, not typed by hand: the programs' own libraries,
# the plot library's charts and the help viewer library's CHM reader and
# stemmers.
depends=$(field Depends)
for library in libc6 libqt6core6 libqt6widgets6 libstdc++6 libqt6charts6 libmspack0 libstemmer0d; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' |
    LC_ALL=C sort >"$work/found"
expected_installed_files usr >"$work/expected"
if ! diff -u "$work/expected" "$work/found" >"$work/files.diff"; then
    fail "the package's files differ from the expected ones (- missing, + unexpected):"
    cat "$work/files.diff" >&2
fi

if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1; then
    fail "lintian reports errors:"
fi
# Warnings are allowed; showing them keeps them in sight.
cat "$work/lintian.log"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) of the package failed" >&2
    exit 1
fi
echo "$(basename "$deb") passes every check"
