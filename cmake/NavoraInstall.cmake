# cmake --install: what a host needs and nothing more.
#
#   <prefix>/include/Navora/navora/*.h           the exported boundary
#   <prefix>/include/Navora/platform/...         the platform headers a host includes, and those
#                                                they include in turn (nothing of src/)
#   <prefix>/<libdir>/libNavoraBridge.so.<major> and libNavoraPlatform.so.<major> (+ dev links)
#   <prefix>/<libdir>/<language>/*.nvres         resource modules, beside the bridge where it
#                                                looks for them (so a moved tree still finds them)
#   <prefix>/<libdir>/cmake/Navora/              find_package(Navora CONFIG): Navora::Bridge,
#                                                Navora::Platform
#   <prefix>/<libdir>/pkgconfig/navora.pc        for builds without CMake
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/NavoraHeaders.cmake)

set(NAVORA_INSTALL_INCLUDE_ROOT ${CMAKE_INSTALL_INCLUDEDIR}/Navora)
set(NAVORA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Navora)

# The platform headers a host includes itself: the scene database, its targets and picture
# writer, the clock, timer service, window and cursor sink it shares with the library, and the
# bitmaps and text a host draws its own overlays with. Whatever these include is installed too.
set(NAVORA_HOST_PLATFORM_HEADERS
  platform/scene/Database.h platform/scene/Target.h platform/scene/PngWriter.h
  platform/system/Clock.h platform/system/TimerService.h platform/system/CursorSink.h
  platform/system/Window.h
  platform/canvas/Bitmap.h platform/canvas/Font.h platform/canvas/Path.h platform/canvas/Utf8.h)
file(GLOB navora_boundary_headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/include/navora/*.h)
string(REPLACE "include/" "" navora_boundary_headers "${navora_boundary_headers}")
# The boundary is included as "navora/X.h" from include/, the platform as "platform/..." from
# the root: the closure runs over both roots by trying include/ first.
set(NAVORA_INSTALLED_HEADERS)
navora_header_closure(navora_platform_closure ${PROJECT_SOURCE_DIR} ${NAVORA_HOST_PLATFORM_HEADERS})
foreach(header ${navora_boundary_headers} ${navora_platform_closure})
  get_filename_component(dir ${header} DIRECTORY)
  if(header MATCHES "^navora/")
    install(FILES ${PROJECT_SOURCE_DIR}/include/${header} DESTINATION ${NAVORA_INSTALL_INCLUDE_ROOT}/${dir})
  else()
    install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${NAVORA_INSTALL_INCLUDE_ROOT}/${dir})
  endif()
  list(APPEND NAVORA_INSTALLED_HEADERS ${header})
endforeach()
# For the test that every platform header the viewer includes is installed.
set(NAVORA_INSTALLED_HEADERS ${NAVORA_INSTALLED_HEADERS} CACHE INTERNAL "")

install(TARGETS NavoraPlatform NavoraBridge EXPORT NavoraTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT NavoraTargets NAMESPACE Navora:: DESTINATION ${NAVORA_INSTALL_CMAKEDIR}
  FILE NavoraTargets.cmake)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/NavoraConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/NavoraConfig.cmake INSTALL_DESTINATION ${NAVORA_INSTALL_CMAKEDIR})
# Until the major number changes, a newer package serves a host built for an older one.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/NavoraConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NavoraConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/NavoraConfigVersion.cmake
  DESTINATION ${NAVORA_INSTALL_CMAKEDIR})

# navora.pc names its prefix relative to its own folder, so a moved tree is still right.
file(RELATIVE_PATH navora_pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" navora_pc_to_prefix "${navora_pc_to_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/navora.pc.in ${CMAKE_CURRENT_BINARY_DIR}/navora.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/navora.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
