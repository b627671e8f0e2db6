# `make package`: the installed tree as a Debian package, built by CPack from
# the same install rules `cmake --install` follows.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmora)
# The product version, as the programs and the metainfo state it; the
# changelog's entry must say the same (install_version_tests).
set(CPACK_PACKAGE_VERSION ${ZELMORA_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR "The Zelmora developers")
set(CPACK_PACKAGE_CONTACT "The Zelmora developers <developers@zelmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loudspeaker level calculator for home-theatre systems")
# Read here: CPack would escape a description file's text for XML installers.
file(READ ${PROJECT_SOURCE_DIR}/dist/debian/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                       ${PROJECT_SOURCE_DIR}/dist/debian/description)
if(ZELMORA_WEB_ADDRESS)
    set(CPACK_PACKAGE_HOMEPAGE_URL "https://${ZELMORA_WEB_ADDRESS}/")
endif()
# Everything the package holds is read from the staged tree; stripped, since
# the build keeps its debugging information for the developers.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The upstream version and the revision of its packaging, as in
# dist/debian/changelog: zelmora_<version>-<revision>_<arch>.deb.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies come from dpkg-shlibdeps. The link library is the
# program's private plug-in, looked up in its own folder of the staged tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ".${CPACK_PACKAGING_INSTALL_PREFIX}/${ZELMORA_INSTALL_PLUGINDIR}")
# Loaded by the toolkit at run time, so dpkg-shlibdeps cannot see it: the
# window icon is an SVG.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# The link control opens the web page through the desktop's URL handler.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
