# Fails when the folders under a source root include each other in a cycle.
#
#   cmake -DROOT=<repo>/src -P check_include_cycles.cmake
#
# Every `#include "folder/..."` line of a .h or .cpp file in ROOT/<a>/ whose folder is another
# folder of ROOT is an edge a -> folder. The folders must form a graph without cycles; on a cycle
# the script names the folders on it and the files behind each edge, and exits non-zero.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "check_include_cycles: ROOT must name the source folder")
endif()

file(GLOB children RELATIVE "${ROOT}" "${ROOT}/*")
set(folders)
foreach(child IN LISTS children)
  if(IS_DIRECTORY "${ROOT}/${child}")
    list(APPEND folders "${child}")
  endif()
endforeach()

# Direct edges: out_<a> lists the folders a includes; why_<a>_<b> the files that do it.
foreach(a IN LISTS folders)
  set(out_${a})
  file(GLOB_RECURSE sources "${ROOT}/${a}/*.h" "${ROOT}/${a}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*" "\\1" b "${line}")
      if(NOT b STREQUAL a AND b IN_LIST folders)
        list(APPEND out_${a} "${b}")
        file(RELATIVE_PATH rel "${ROOT}" "${source}")
        list(APPEND why_${a}_${b} "${rel}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES out_${a})
endforeach()

# Reachability by repeated widening until nothing changes.
foreach(a IN LISTS folders)
  set(reach_${a} ${out_${a}})
endforeach()
set(changed TRUE)
while(changed)
  set(changed FALSE)
  foreach(a IN LISTS folders)
    set(before ${reach_${a}})
    foreach(b IN LISTS before)
      list(APPEND reach_${a} ${reach_${b}})
    endforeach()
    list(REMOVE_DUPLICATES reach_${a})
    list(LENGTH before n0)
    list(LENGTH reach_${a} n1)
    if(NOT n0 EQUAL n1)
      set(changed TRUE)
    endif()
  endforeach()
endwhile()

set(report "")
foreach(a IN LISTS folders)
  if(a IN_LIST reach_${a})
    foreach(b IN LISTS out_${a})
      # The edge a -> b lies on a cycle when b leads back to a.
      if(a IN_LIST reach_${b})
        list(REMOVE_DUPLICATES why_${a}_${b})
        list(JOIN why_${a}_${b} ", " files)
        string(APPEND report "  ${a} -> ${b}: ${files}\n")
      endif()
    endforeach()
  endif()
endforeach()

if(report)
  message(FATAL_ERROR "include cycle between folders of ${ROOT}; edges on a cycle:\n${report}")
endif()
list(LENGTH folders count)
message(STATUS "no include cycle among ${count} folders of ${ROOT}")
