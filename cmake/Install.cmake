# The installed game: a relocatable tree that finds its assets through its own executable
# (platform/AssetFolder.h), so `cmake --install build --prefix DIR` works for any DIR.
#   bin/rubble
#   share/rubble/            config.json, levels/, menu/, phrases/ (the assets folder)
#   share/applications/rubble.desktop
#   share/icons/hicolor/scalable/apps/rubble.svg
#   share/doc/rubble/README.md
# `cpack -G DEB` (run in the build folder) makes a Debian package of the same tree.
include(GNUInstallDirs)

install(TARGETS rubble RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${RUBBLE_SOURCE_ROOT}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rubble)
install(FILES ${RUBBLE_SOURCE_ROOT}/packaging/rubble.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RUBBLE_SOURCE_ROOT}/packaging/rubble.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${RUBBLE_SOURCE_ROOT}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rubble)

set(CPACK_PACKAGE_NAME rubble)
set(CPACK_PACKAGE_VENDOR "Rubble developers")
set(CPACK_PACKAGE_CONTACT "Rubble developers <rubble@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Physics sandbox about knocking down buildings")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program links come from dpkg-shlibdeps; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGE_DESCRIPTION "Buildings of jointed blocks come down under a heavy ball, rockets, C4 charges, a
ragdoll robot or an earthquake; every weapon, gravity and time can be tuned, and
players build, save and destroy buildings of their own.")
include(CPack)
