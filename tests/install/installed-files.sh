# shellcheck shell=bash
# The files an install of Zelmora holds, one path a line, sorted, below the
# install prefix given as $1 (empty for the prefix itself). The folders come
# from the build's install directories, in the environment:
#   BINDIR LIBDIR DATADIR DATAROOTDIR MANDIR APP_ID
# Programs, the private link, plot, print, help viewer and Measure Levels
# window libraries, the help file and the desktop files;
# no tests, benchmarks, screenshot driver or static libraries.
expected_installed_files() {
    local top=${1:+$1/}
    local size
    {
        echo "$top$BINDIR/zelmora"
        echo "$top$BINDIR/zelmora-calc"
        echo "$top$LIBDIR/zelmora/libHyperlink.so"
        echo "$top$LIBDIR/zelmora/libzelmora-plot.so"
        echo "$top$LIBDIR/zelmora/libzelmora-print.so"
        echo "$top$LIBDIR/zelmora/libzelmora-helpviewer.so"
        echo "$top$LIBDIR/zelmora/libzelmora-measurewindow.so"
        echo "$top$DATADIR/zelmora/ZelmoraHelp.chm"
        echo "$top$DATADIR/applications/$APP_ID.desktop"
        echo "$top$DATADIR/metainfo/$APP_ID.metainfo.xml"
        echo "$top$DATADIR/mime/packages/$APP_ID.xml"
        echo "$top$DATADIR/icons/hicolor/scalable/apps/$APP_ID.svg"
        for size in 48 64 128 256; do
            echo "$top$DATADIR/icons/hicolor/${size}x$size/apps/$APP_ID.png"
        done
        echo "$top$MANDIR/man1/zelmora.1.gz"
        echo "$top$MANDIR/man1/zelmora-calc.1.gz"
        echo "$top$DATAROOTDIR/doc/zelmora/copyright"
        echo "$top$DATAROOTDIR/doc/zelmora/changelog.Debian.gz"
    } | LC_ALL=C sort
}
