# CPack: a Debian package of the installed set (scripts/package.sh builds it). It installs under
# /usr: the shared objects in /usr/lib (on the loader's path), the resource modules beside them
# in /usr/lib/<language>/, headers, CMake package and navora.pc. Its run-time dependencies
# (cairo, libpng, fontconfig, freetype and the C++ runtime) are read from the shared objects by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME navora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Camera navigation for 3D viewers: library, platform layers, headers")
set(CPACK_PACKAGE_CONTACT "Navora developers <navora@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shared objects find each other beside themselves; dpkg-shlibdeps needs to as well.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
# No shlibs file: the only shared objects are the two libraries; the resource modules are data.
include(CPack)
