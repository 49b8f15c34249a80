# The package tests, one step list per test; every command must succeed.
#   -DSTEP=install|consumer|pkgconfig|relocate|headers, and the folders each step names.
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${shown}")
  endif()
endfunction()

if(STEP STREQUAL "install")
  # A fresh prefix from the main build's artefacts: nothing is compiled again.
  file(REMOVE_RECURSE ${PREFIX})
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
  foreach(needed include/Navora/navora/INavoraEngine.h include/Navora/navora/NavoraVersion.h
                 include/Navora/platform/scene/Database.h ${LIBDIR}/libNavoraBridge.so.${MAJOR}
                 ${LIBDIR}/libNavoraPlatform.so.${MAJOR} ${LIBDIR}/en-US/NavoraRes.nvres ${LIBDIR}/en-US/NavoraBridgeRes.nvres
                 ${LIBDIR}/de-DE/NavoraRes.nvres ${LIBDIR}/cmake/Navora/NavoraConfig.cmake ${LIBDIR}/pkgconfig/navora.pc)
    if(NOT EXISTS ${PREFIX}/${needed})
      message(FATAL_ERROR "not installed: ${needed}")
    endif()
  endforeach()
  # Nothing of the library's internals goes out.
  file(GLOB_RECURSE headers RELATIVE ${PREFIX}/include/Navora ${PREFIX}/include/Navora/*)
  foreach(h ${headers})
    if(NOT h MATCHES "^(navora|platform)/" OR EXISTS ${SOURCE_DIR}/src/${h})
      message(FATAL_ERROR "installed header outside the host's boundary: ${h}")
    endif()
  endforeach()
elseif(STEP STREQUAL "consumer")
  # The example, configured with nothing but the prefix, built and run headless.
  file(REMOVE_RECURSE ${WORK})
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/minimal-host -B ${WORK} -G Ninja
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH=${PREFIX}
      "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
  run(${CMAKE_COMMAND} --build ${WORK})
  run(${WORK}/minimal-host --headless ${WORK}/frame.png)
  if(NOT EXISTS ${WORK}/frame.png)
    message(FATAL_ERROR "the headless run wrote no picture")
  endif()
elseif(STEP STREQUAL "pkgconfig")
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs navora OUTPUT_VARIABLE flags RESULT_VARIABLE rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know navora")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags} ${HOST_FLAGS}")
  run(${CXX} ${SOURCE_DIR}/examples/pkg-config-host/host.cpp -o ${WORK}/pkgconfig_host ${flags}
      -Wl,-rpath,${PREFIX}/${LIBDIR})
  run(${WORK}/pkgconfig_host)
elseif(STEP STREQUAL "relocate")
  # The installed tree with the example installed into it, copied away and the first copy
  # deleted: what still runs finds its libraries and resource modules relative to itself.
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  file(COPY ${PREFIX}/ DESTINATION ${WORK}/first)
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/minimal-host -B ${WORK}/build -G Ninja
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH=${WORK}/first
      "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
  run(${CMAKE_COMMAND} --build ${WORK}/build)
  run(${CMAKE_COMMAND} --install ${WORK}/build --prefix ${WORK}/first)
  file(COPY ${WORK}/first/ DESTINATION ${WORK}/moved)
  file(REMOVE_RECURSE ${WORK}/first ${WORK}/build)
  run(${WORK}/moved/bin/minimal-host --headless ${WORK}/moved.png)
  # What the loader reads (run paths) is relative to the object, and no string constant of an
  # installed binary names the build tree or a prefix (debug information aside; in the sanitizer
  # and coverage builds only the run paths are checked).
  find_program(READELF readelf REQUIRED)
  file(GLOB_RECURSE binaries ${WORK}/moved/${LIBDIR}/*.so* ${WORK}/moved/bin/*)
  foreach(b ${binaries})
    execute_process(COMMAND ${READELF} -d ${b} OUTPUT_VARIABLE dynamic)
    string(REGEX MATCHALL "R(UN)?PATH\\)[^\n]*\\[[^]\n]*\\]" paths "${dynamic}")
    foreach(entry ${paths})
      string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" dirs "${entry}")
      string(REPLACE ":" ";" dirs "${dirs}")
      foreach(d ${dirs})
        if(NOT d MATCHES "^\\$ORIGIN")
          message(FATAL_ERROR "${b} has the run path ${d}, not one relative to itself")
        endif()
      endforeach()
    endforeach()
    if(OBJECTS_HOLD_PATHS)
      continue()  # instrumented objects name their sources for their reports
    endif()
    execute_process(COMMAND ${READELF} -p .rodata ${b} OUTPUT_VARIABLE constants ERROR_QUIET)
    foreach(path ${BUILD_DIR} ${PREFIX} ${WORK})
      string(FIND "${constants}" "${path}" at)
      if(NOT at EQUAL -1)
        message(FATAL_ERROR "${b} names ${path} in its constants")
      endif()
    endforeach()
  endforeach()
  # pkg-config in the moved tree answers with the moved tree.
  set(ENV{PKG_CONFIG_PATH} ${WORK}/moved/${LIBDIR}/pkgconfig)
  execute_process(COMMAND pkg-config --variable=includedir navora OUTPUT_VARIABLE dir OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(dir "${dir}" REALPATH)
  get_filename_component(want "${WORK}/moved/include/Navora" REALPATH)
  if(NOT dir STREQUAL want)
    message(FATAL_ERROR "navora.pc in the moved tree names ${dir}, not ${want}")
  endif()
elseif(STEP STREQUAL "headers")
  # Every platform header the reference viewer (a host) includes is installed.
  file(GLOB viewer_sources ${SOURCE_DIR}/viewer/*.cpp ${SOURCE_DIR}/viewer/*.h)
  foreach(source ${viewer_sources})
    file(STRINGS ${source} lines REGEX "^#include \"(platform|navora)/")
    foreach(line ${lines})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" h "${line}")
      if(NOT EXISTS ${PREFIX}/include/Navora/${h})
        message(FATAL_ERROR "${source} includes ${h}, which is not installed")
      endif()
    endforeach()
  endforeach()
  # The installed headers, all in one file, compile with nothing but the installed folder on the
  # include path (no src/, no cairo headers).
  file(GLOB_RECURSE installed RELATIVE ${PREFIX}/include/Navora ${PREFIX}/include/Navora/*.h)
  set(text "")
  foreach(h ${installed})
    string(APPEND text "#include \"${h}\"\n")
  endforeach()
  string(APPEND text "int main() { return 0; }\n")
  file(WRITE ${WORK}/all_headers.cpp "${text}")
  run(${CXX} -std=c++20 -fsyntax-only -I${PREFIX}/include/Navora
      ${WORK}/all_headers.cpp)
else()
  message(FATAL_ERROR "unknown STEP ${STEP}")
endif()
