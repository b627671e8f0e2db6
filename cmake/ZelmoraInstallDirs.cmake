# Where an installed Zelmora puts its files, and how the program finds them.
#
# The program looks beside itself first (a build tree, a copied folder), then
# in its installed folders. It reaches those through paths relative to its own
# folder, computed here from the GNUInstallDirs variables, so the same binary
# works under /usr, /usr/local, ~/.local or a DESTDIR staging tree.
include(GNUInstallDirs)

# One reverse-DNS name for the desktop file, the AppStream component and the
# icon, so the desktop shell joins the three (and the running window) together.
set(ZELMORA_APP_ID "io.github.zelmora.Zelmora")

# The help file is data of this program alone; the link library is a private
# plug-in loaded at run time, not a library for others to link.
set(ZELMORA_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/zelmora")
set(ZELMORA_INSTALL_PLUGINDIR "${CMAKE_INSTALL_LIBDIR}/zelmora")
set(ZELMORA_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/zelmora")

file(RELATIVE_PATH ZELMORA_DATA_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/zelmora")
file(RELATIVE_PATH ZELMORA_PLUGINS_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBDIR}/zelmora")
