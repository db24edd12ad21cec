# The Debian package (`cpack --config build/default/CPackConfig.cmake -G DEB`): what
# `cmake --install` lays out (app/CMakeLists.txt), under /usr. The libraries the game links come
# from dpkg-shlibdeps; what it opens at run time without linking is named here.
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Landscape driving game of parking, loading and delivery missions")
set(CPACK_PACKAGE_DESCRIPTION "Twenty mission levels of parking, loading carriers, lifting and \
delivering against a countdown. Plays in a window (OpenGL 3.3; keyboard, mouse or gamepad) or in \
a terminal.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font; OpenGL, which libepoxy and SDL2 open by name; the opener of the store pages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-utils")
include(CPack)
